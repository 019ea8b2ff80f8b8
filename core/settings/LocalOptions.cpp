/*
 * Copies six options between an INI file and public fields. Construction loads them at once; later
 * changes to the fields reach the file only through SaveOptions, as the destructor writes nothing.
 * Hotkeys are stored as text such as F7 and the flag as 1 or 0.
 */
#include "LocalOptions.h"

#include "IniFile.h"
#include "ShortcutText.h"
#include "Text.h"

TLocalOptions::TLocalOptions(std::string iniPath, platform::Files& files)
    : iniFile(std::make_unique<general::IniFile>(std::move(iniPath), files)) {
    LoadOptions();
}

// The file is never held open and every write is complete when it returns: nothing to flush.
TLocalOptions::~TLocalOptions() = default;

const std::string& TLocalOptions::path() const {
    return iniFile->path();
}

std::int32_t TLocalOptions::readInteger(const char* section, const char* key,
                                        std::int32_t def) const {
    std::string text = iniFile->ReadString(section, key, "");
    // 0x1F becomes $1F, the hexadecimal form passed to parseIntDef. A bare 0x is too short to
    // match and goes on unchanged.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    return platform::parseIntDef(text, def);
}

void TLocalOptions::LoadOptions() {
    startHotkey = general::TextToShortCut(iniFile->ReadString("Hotkeys", "Start", "F7"));
    stopHotkey = general::TextToShortCut(iniFile->ReadString("Hotkeys", "Stop", "F8"));
    captureHotkey = general::TextToShortCut(iniFile->ReadString("Hotkeys", "Capture", "F9"));
    // A nonzero number such as 5 counts as true and is saved back as 1.
    minimizeOnStart = readInteger("General", "MinimizeOnStart", 0) != 0;
    startX = readInteger("General", "StartX", -1);
    startY = readInteger("General", "StartY", -1);
}

void TLocalOptions::write(const char* section, const char* key, const std::string& value) {
    std::string reason;
    if (!iniFile->WriteString(section, key, value, &reason))
        throw platform::Failure("Unable to write to " + iniFile->path() + ". " + reason);
}

void TLocalOptions::SaveOptions() {
    // The first failed write throws, so the keys before it are already changed in the file and
    // those after it keep their old values.
    write("Hotkeys", "Start", general::ShortCutToText(startHotkey));
    write("Hotkeys", "Stop", general::ShortCutToText(stopHotkey));
    write("Hotkeys", "Capture", general::ShortCutToText(captureHotkey));
    write("General", "MinimizeOnStart", minimizeOnStart ? "1" : "0");
    write("General", "StartX", platform::formatInt(startX));
    write("General", "StartY", platform::formatInt(startY));
}
