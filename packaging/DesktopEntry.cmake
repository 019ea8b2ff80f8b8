# Run at install time (see CMakeLists.txt): writes the desktop entry PRESSARK_DESKTOP_OUT from
# PRESSARK_DESKTOP_IN with Exec= the program's absolute path under the install prefix.
set(exec "${CMAKE_INSTALL_PREFIX}/${PRESSARK_BINDIR}/pressark")
# Exec takes a path with a character the entry format reserves only in double quotes, with
# ", `, $ and \ escaped; a value's own escaping then doubles every backslash.
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
set(PRESSARK_EXEC "${exec}")
configure_file("${PRESSARK_DESKTOP_IN}" "${PRESSARK_DESKTOP_OUT}" @ONLY)
