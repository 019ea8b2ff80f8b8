// libFuzzer target: any bytes as a settings file. Reading never fails; writing one key makes
// it read back as written and leaves the other keys as they were; shortcut texts read from the
// file write back to texts that read the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/IniFile.h"
#include "core/settings/ShortcutText.h"

using namespace pressark;

namespace {

struct Key {
    const char* section;
    const char* key;
};
constexpr Key kKeys[] = {{"Hotkeys", "Start"},  {"Hotkeys", "Stop"}, {"General", "StartX"},
                         {"general", "STARTY"}, {"Other", "Start"},  {"", ""}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    for (const auto& k : kKeys) {
        const auto value = settings::iniReadValue(text, k.section, k.key);
        if (!value) continue;
        const std::uint16_t word = settings::textToHotkey(*value);
        if (settings::textToHotkey(settings::hotkeyToText(word)) != word) __builtin_trap();
    }

    // Each of the first keys written in turn; the value is made from the input's length so it
    // varies without holding a line end.
    const std::string value = "Ctrl+F" + std::to_string(size % 24 + 1);
    for (int w = 0; w < 5; ++w) {
        const std::string written =
            settings::iniWriteValue(text, kKeys[w].section, kKeys[w].key, value);
        if (settings::iniReadValue(written, kKeys[w].section, kKeys[w].key) != value)
            __builtin_trap();
        for (int o = 0; o < 5; ++o) {  // the five keys differ, also without regard to case
            if (o == w) continue;
            if (settings::iniReadValue(written, kKeys[o].section, kKeys[o].key) !=
                settings::iniReadValue(text, kKeys[o].section, kKeys[o].key))
                __builtin_trap();
        }
    }
    return 0;
}
