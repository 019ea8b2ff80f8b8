# Fails when a core file includes a header that is neither the C++ standard library's nor
# one of the core's own (rooted at the top: "core/playback/Player.h"), or includes the root. Run by core/CMakeLists.txt with ROOT (the core folder) and STAMP.
cmake_minimum_required(VERSION 3.25)
set(STANDARD
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar
  cwchar cwctype deque exception execution expected filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream
  queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location
  span sstream stack stdexcept stop_token streambuf string string_view syncstream
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set
  utility valarray variant vector version)
# The core does no input or output of its own and starts no thread: those headers belong to
# the platform.
list(REMOVE_ITEM STANDARD filesystem fstream iostream thread)

# The core's own headers, as they are included: rooted at the tree's top ("core/...").
file(GLOB_RECURSE OWN RELATIVE ${ROOT} ${ROOT}/*.h)
list(TRANSFORM OWN PREPEND "core/" OUTPUT_VARIABLE OWN_NAMES)

set(BAD)
file(GLOB_RECURSE SOURCES ${ROOT}/*.h ${ROOT}/*.cpp)
foreach(source ${SOURCES})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "<([^>]+)>")
      if(NOT CMAKE_MATCH_1 IN_LIST STANDARD)
        list(APPEND BAD "${source}: <${CMAKE_MATCH_1}>")
      endif()
    elseif(line MATCHES "\"([^\"]+)\"")
      get_filename_component(including ${source} NAME)
      if(NOT CMAKE_MATCH_1 IN_LIST OWN_NAMES)
        list(APPEND BAD "${source}: \"${CMAKE_MATCH_1}\"")
      elseif(CMAKE_MATCH_1 STREQUAL "core/Pressark.h" AND NOT including STREQUAL "Pressark.cpp")
        list(APPEND BAD "${source}: \"${CMAKE_MATCH_1}\"")
      endif()
    else()
      list(APPEND BAD "${source}: ${line}")
    endif()
  endforeach()
endforeach()

if(BAD)
  list(JOIN BAD "\n  " text)
  message(FATAL_ERROR "The core must include only the C++ standard library and its own "
    "headers, and only Pressark.cpp includes the root, Pressark.h:\n  ${text}")
endif()
file(TOUCH ${STAMP})
