#include "core/settings/Settings.h"

#include "core/settings/IniFile.h"
#include "core/settings/ShortcutText.h"
#include "core/text/Text.h"

namespace pressark::settings {

Settings::Settings(std::string iniPath, platform::Files& files)
    : iniFile_(std::make_unique<IniFile>(std::move(iniPath), files)) {
    load();
}

// The file is never held open and every write is complete when it returns: nothing to flush.
Settings::~Settings() = default;

const std::string& Settings::path() const {
    return iniFile_->path();
}

std::int32_t Settings::readInteger(const char* section, const char* key, std::int32_t def) const {
    std::string text = iniFile_->readString(section, key, "");
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    return text::parseIntDef(text, def);
}

bool Settings::noticeShown(const std::string& name) const {
    return iniFile_->readString("Notices", name, "0") == "1";
}

void Settings::rememberNotice(const std::string& name) {
    write({{"Notices", name, "1"}});
}

void Settings::load() {
    // The default covers an absent key or an unreadable file; a key that is there but empty or
    // unknown gives 0.
    startHotkey = textToHotkey(iniFile_->readString("Hotkeys", "Start", "F7"));
    stopHotkey = textToHotkey(iniFile_->readString("Hotkeys", "Stop", "F8"));
    captureHotkey = textToHotkey(iniFile_->readString("Hotkeys", "Capture", "F9"));
    minimizeOnStart = readInteger("General", "MinimizeOnStart", 0) != 0;
    startX = readInteger("General", "StartX", -1);
    startY = readInteger("General", "StartY", -1);
}

void Settings::write(const std::vector<IniFile::Value>& values) {
    std::string reason;
    if (!iniFile_->writeStrings(values, &reason))
        throw text::Failure("Unable to write to " + iniFile_->path() + ". " + reason);
}

void Settings::save() {
    const std::string start = hotkeyToText(startHotkey), stop = hotkeyToText(stopHotkey),
                      capture = hotkeyToText(captureHotkey), x = text::formatInt(startX),
                      y = text::formatInt(startY);
    // All six in one replace: two windows closed at once each keep theirs whole, one after the
    // other.
    write({{"Hotkeys", "Start", start},
           {"Hotkeys", "Stop", stop},
           {"Hotkeys", "Capture", capture},
           {"General", "MinimizeOnStart", minimizeOnStart ? "1" : "0"},
           {"General", "StartX", x},
           {"General", "StartY", y}});
}

}  // namespace pressark::settings
