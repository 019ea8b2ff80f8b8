#pragma once
// The window's controls as one table: what each is, where it stands, what it says and what it
// does. The Qt and Win32 windows build their controls from it, the layout test checks the
// widgets against it, and the shell tests take their click positions from it. Places and
// sizes are pixels at 96 DPI; a control inside a group is placed relative to the group.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clicklist/ClickTypes.h"
#include "core/view/Command.h"
#include "core/view/View.h"

namespace pressark::view {

inline constexpr const char* kApplicationTitle = "Ombrix Pressark";  // the window's title
// The tray icon's tooltip: the title, and a run's progress after it while one plays (empty:
// none).
std::string trayTooltip(const std::string& progress);
inline constexpr int kWindowWidth = 553;
inline constexpr int kWindowHeight = 536;
// The smallest font, in pixels at 96 DPI, a label that fits its text into its place takes (any
// smaller cannot be read); a text still wider ends in "…", so that no cut reads as another
// number.
inline constexpr int kSmallestFittedFont = 8;

enum class ControlKind {
    Banner,        // the picture across the top
    Line,          // a one-pixel grey line
    Group,         // a framed group with its caption on the frame's top line
    Caption,       // a label; a zero width sizes it to its text
    Button,
    Field,         // a one-line text field
    DropDown,      // the click types
    HotkeyField,   // takes a key combination
    List,          // the click list
    CheckBox,
    CaptureButton, // a button whose text colour shows the capture's state
    Hint,          // a small note, shown only where a system needs it
};

enum class ControlId {
    Window,  // the parent of the top-level controls
    Banner,
    BannerLine,
    Version,
    ConfigGroup,
    XCaption,
    YCaption,
    DelayCaption,
    ClickTypeCaption,
    MillisecondsCaption,
    ConfigDivider,
    StartHotkeyCaption,
    StopHotkeyCaption,
    CaptureHotkeyCaption,
    RepeatsCaption,
    CurrentCaption,
    Progress,
    AddButton,
    UpdateButton,
    XField,
    YField,
    DelayField,
    ClickTypeField,
    StartHotkeyField,
    StopHotkeyField,
    ApplyHotkeysButton,
    RepeatsField,
    CaptureHotkeyField,
    HotkeyHint,
    AtPointerCheck,
    UntilStoppedCheck,
    RunGroup,
    DelaySpreadCaption,
    PositionSpreadCaption,
    HoldCaption,
    TimeLimitCaption,
    DelaySpreadUnit,
    PositionSpreadUnit,
    HoldUnit,
    TimeLimitUnit,
    DelaySpreadField,
    PositionSpreadField,
    HoldField,
    TimeLimitField,
    ListGroup,
    ClickList,
    LoadButton,
    SaveButton,
    StartButton,
    MoveUpButton,
    MoveDownButton,
    DeleteButton,
    ClearButton,
    MinimizeOnStartCheck,
    CaptureButton,
};

struct Control {
    ControlId id;
    const char* name;  // for tests and accessibility tools: "addButton"
    ControlKind kind;
    ControlId parent;
    Rect place;
    const char* caption;         // the text it shows at start
    // The name screen readers give the field a caption labels, or the list its own.
    const char* accessibleName;
    int tabOrder;                // 1.. in the order Tab visits; 0: never focused by Tab
    bool enabledAtStart;
    std::optional<Command> command;  // what pressing it runs
    bool bold;
    ControlId labels = ControlId::Window;  // a caption: the field it labels; Window for none
};

namespace table {
using enum ControlKind;
using C = ControlId;

// Tab visits the click configuration's controls first, then the list's: the order below.
inline constexpr std::array<Control, 54> kControls{{
    {C::Banner, "banner", Banner, C::Window, {0, 0, 553, 57}, "", nullptr, 0, true, {}, false},
    {C::BannerLine, "bannerLine", Line, C::Window, {0, 63, 553, 1}, "", nullptr, 0, true, {}, false},
    // Followed by the program's version once the window is attached.
    {C::Version, "versionLabel", Caption, C::Window, {448, 34, 0, 0}, "Version", nullptr, 0, true, {}, false},

    {C::ConfigGroup, "clickConfigGroup", Group, C::Window, {8, 70, 537, 147}, "Click configuration", nullptr, 0, true, {}, false},
    {C::XCaption, "xCaption", Caption, C::ConfigGroup, {16, 24, 0, 0}, "X Coordinate:", "X coordinate", 0, true, {}, false, C::XField},
    {C::YCaption, "yCaption", Caption, C::ConfigGroup, {16, 48, 0, 0}, "Y Coordinate:", "Y coordinate", 0, true, {}, false, C::YField},
    {C::DelayCaption, "delayCaption", Caption, C::ConfigGroup, {16, 72, 0, 0}, "Delay after click:", "Delay after click in milliseconds", 0, true, {}, false, C::DelayField},
    {C::ClickTypeCaption, "clickTypeCaption", Caption, C::ConfigGroup, {16, 94, 0, 0}, "Click type:", "Click type", 0, true, {}, false, C::ClickTypeField},
    {C::MillisecondsCaption, "millisecondsCaption", Caption, C::ConfigGroup, {167, 72, 0, 0}, "milliseconds", nullptr, 0, true, {}, false},
    {C::ConfigDivider, "configDivider", Line, C::ConfigGroup, {256, 19, 1, 94}, "", nullptr, 0, true, {}, false},
    {C::StartHotkeyCaption, "startHotkeyCaption", Caption, C::ConfigGroup, {263, 24, 0, 0}, "Start Hotkey:", "Start hotkey", 0, true, {}, false, C::StartHotkeyField},
    {C::StopHotkeyCaption, "stopHotkeyCaption", Caption, C::ConfigGroup, {263, 48, 0, 0}, "Stop Hotkey:", "Stop hotkey", 0, true, {}, false, C::StopHotkeyField},
    {C::CaptureHotkeyCaption, "captureHotkeyCaption", Caption, C::ConfigGroup, {263, 72, 0, 0}, "Capture Hotkey:", "Capture hotkey", 0, true, {}, false, C::CaptureHotkeyField},
    {C::RepeatsCaption, "repeatsCaption", Caption, C::ConfigGroup, {263, 94, 0, 0}, "Number of repeats:", "Number of repeats", 0, true, {}, false, C::RepeatsField},
    // Under the repeat count, in a row of its own to the group's inner edge: wide enough for
    // the largest count in the table's font ("2147483647/2147483647"); a font that needs more
    // takes a smaller size there.
    {C::CurrentCaption, "currentCaption", Caption, C::ConfigGroup, {263, 122, 0, 0}, "Current:", nullptr, 0, true, {}, false},
    {C::Progress, "progressLabel", Caption, C::ConfigGroup, {315, 122, 218, 13}, "0/0", nullptr, 0, true, {}, true},
    {C::AddButton, "addButton", Button, C::ConfigGroup, {167, 18, 75, 25}, "Add", nullptr, 1, true, Command::AddEntry, false},
    {C::UpdateButton, "updateButton", Button, C::ConfigGroup, {167, 44, 75, 25}, "Update", nullptr, 2, false, Command::UpdateEntry, false},
    {C::XField, "xField", Field, C::ConfigGroup, {102, 21, 57, 21}, "100", nullptr, 3, true, {}, false},
    {C::YField, "yField", Field, C::ConfigGroup, {102, 45, 57, 21}, "100", nullptr, 4, true, {}, false},
    {C::DelayField, "delayField", Field, C::ConfigGroup, {102, 69, 57, 21}, "1000", nullptr, 5, true, {}, false},
    // Offers clicklist::kClickTypes and shows the first at start.
    {C::ClickTypeField, "clickTypeField", DropDown, C::ConfigGroup, {102, 93, 140, 21}, clicklist::kClickTypes[0], nullptr, 6, true, {}, false},
    {C::StartHotkeyField, "startHotkeyField", HotkeyField, C::ConfigGroup, {344, 21, 89, 19}, "", nullptr, 8, true, {}, false},
    {C::StopHotkeyField, "stopHotkeyField", HotkeyField, C::ConfigGroup, {344, 45, 89, 19}, "", nullptr, 9, true, {}, false},
    {C::ApplyHotkeysButton, "applyHotkeysButton", Button, C::ConfigGroup, {439, 18, 89, 25}, "Set", nullptr, 10, true, Command::ApplyHotkeys, false},
    {C::RepeatsField, "repeatsField", Field, C::ConfigGroup, {376, 91, 57, 21}, "1", nullptr, 11, true, {}, false},
    {C::CaptureHotkeyField, "captureHotkeyField", HotkeyField, C::ConfigGroup, {344, 69, 89, 19}, "", nullptr, 13, true, {}, false},
    // Under Set, beside the stop and capture fields: the free corner of the hotkey area.
    {C::HotkeyHint, "hotkeyHint", Hint, C::ConfigGroup, {439, 45, 92, 46}, "", nullptr, 0, true, {}, false},
    // A fifth row: the entry's place taken from the pointer. The run's end by a stop only
    // stands beside the repeat count it replaces.
    {C::AtPointerCheck, "atPointerCheck", CheckBox, C::ConfigGroup, {102, 120, 140, 17}, "At the pointer", nullptr, 7, true, {}, false},
    {C::UntilStoppedCheck, "untilStoppedCheck", CheckBox, C::ConfigGroup, {440, 93, 93, 17}, "Until stopped", nullptr, 12, true, {}, false},

    // Kept with the list in its file, not in the settings.
    {C::RunGroup, "runGroup", Group, C::Window, {8, 223, 537, 74}, "Run settings", nullptr, 0, true, {}, false},
    {C::DelaySpreadCaption, "delaySpreadCaption", Caption, C::RunGroup, {16, 24, 0, 0}, "Random delay \u00b1", "Random delay spread in milliseconds", 0, true, {}, false, C::DelaySpreadField},
    {C::PositionSpreadCaption, "positionSpreadCaption", Caption, C::RunGroup, {16, 48, 0, 0}, "Random position \u00b1", "Random position spread in pixels", 0, true, {}, false, C::PositionSpreadField},
    {C::HoldCaption, "holdCaption", Caption, C::RunGroup, {263, 24, 0, 0}, "Hold button:", "Hold button in milliseconds", 0, true, {}, false, C::HoldField},
    {C::TimeLimitCaption, "timeLimitCaption", Caption, C::RunGroup, {263, 48, 0, 0}, "Stop after:", "Stop after minutes", 0, true, {}, false, C::TimeLimitField},
    {C::DelaySpreadUnit, "delaySpreadUnit", Caption, C::RunGroup, {191, 24, 0, 0}, "ms", nullptr, 0, true, {}, false},
    {C::PositionSpreadUnit, "positionSpreadUnit", Caption, C::RunGroup, {191, 48, 0, 0}, "px", nullptr, 0, true, {}, false},
    {C::HoldUnit, "holdUnit", Caption, C::RunGroup, {407, 24, 0, 0}, "ms", nullptr, 0, true, {}, false},
    {C::TimeLimitUnit, "timeLimitUnit", Caption, C::RunGroup, {407, 48, 0, 0}, "minutes", nullptr, 0, true, {}, false},
    {C::DelaySpreadField, "delaySpreadField", Field, C::RunGroup, {128, 21, 57, 21}, "0", nullptr, 14, true, {}, false},
    {C::PositionSpreadField, "positionSpreadField", Field, C::RunGroup, {128, 45, 57, 21}, "0", nullptr, 15, true, {}, false},
    {C::HoldField, "holdField", Field, C::RunGroup, {344, 21, 57, 21}, "10", nullptr, 16, true, {}, false},
    {C::TimeLimitField, "timeLimitField", Field, C::RunGroup, {344, 45, 57, 21}, "", nullptr, 17, true, {}, false},

    {C::ListGroup, "clickListGroup", Group, C::Window, {8, 303, 537, 218}, "Clicks list", nullptr, 0, true, {}, false},
    {C::ClickList, "clickList", List, C::ListGroup, {16, 24, 408, 153}, "", "Clicks list", 18, true, {}, false},
    {C::LoadButton, "loadButton", Button, C::ListGroup, {16, 183, 98, 25}, "Load from file", nullptr, 19, true, Command::LoadList, false},
    {C::SaveButton, "saveButton", Button, C::ListGroup, {120, 182, 98, 25}, "Save to file", nullptr, 20, true, Command::SaveList, false},
    {C::StartButton, "startButton", Button, C::ListGroup, {430, 24, 98, 25}, "Start", nullptr, 21, true, Command::StartPlayback, true},
    {C::MoveUpButton, "moveUpButton", Button, C::ListGroup, {430, 55, 98, 25}, "Move up", nullptr, 22, false, Command::MoveEntryUp, false},
    {C::MoveDownButton, "moveDownButton", Button, C::ListGroup, {430, 86, 98, 25}, "Move down", nullptr, 23, false, Command::MoveEntryDown, false},
    {C::DeleteButton, "deleteButton", Button, C::ListGroup, {430, 117, 98, 25}, "Delete click", nullptr, 24, false, Command::DeleteEntry, false},
    {C::ClearButton, "clearButton", Button, C::ListGroup, {430, 148, 98, 25}, "Clear list", nullptr, 25, true, Command::ClearList, false},
    // Designed 100 wide; a window may widen it towards its text, within the group.
    {C::MinimizeOnStartCheck, "minimizeOnStartCheck", CheckBox, C::ListGroup, {430, 183, 100, 17}, "Minimize on Start", nullptr, 26, true, Command::MinimizeOnStartChanged, false},
    // Reached with Tab (last) but not focused by a click, so that the click that stops a
    // capture leaves the focus where the user had it.
    {C::CaptureButton, "captureButton", CaptureButton, C::ListGroup, {237, 182, 164, 25}, "Start advanced capture", nullptr, 27, true, Command::ToggleCapture, true},
}};
}  // namespace table
using table::kControls;

// The letters Alt presses with, the same in both windows and each used once in the window: a
// button is pressed, a check box toggled, the field a caption labels takes the focus. The
// hotkey fields' captions have none: the other controls take every letter their captions
// could give them.
struct Mnemonic {
    ControlId id;
    char letter;  // lower case
};
inline constexpr std::array<Mnemonic, 23> kMnemonics{{
    {ControlId::XCaption, 'x'},
    {ControlId::YCaption, 'y'},
    {ControlId::DelayCaption, 'd'},
    {ControlId::ClickTypeCaption, 'k'},
    {ControlId::RepeatsCaption, 'n'},
    {ControlId::AddButton, 'a'},
    {ControlId::UpdateButton, 'u'},
    {ControlId::ApplyHotkeysButton, 't'},
    {ControlId::AtPointerCheck, 'h'},
    {ControlId::UntilStoppedCheck, 'i'},
    {ControlId::DelaySpreadCaption, 'r'},
    {ControlId::PositionSpreadCaption, 'o'},
    {ControlId::HoldCaption, 'b'},
    {ControlId::TimeLimitCaption, 'f'},
    {ControlId::LoadButton, 'l'},
    {ControlId::SaveButton, 'v'},
    {ControlId::StartButton, 's'},
    {ControlId::MoveUpButton, 'm'},
    {ControlId::MoveDownButton, 'w'},
    {ControlId::DeleteButton, 'e'},
    {ControlId::ClearButton, 'c'},
    {ControlId::MinimizeOnStartCheck, 'z'},
    {ControlId::CaptureButton, 'p'},
}};
// The control's letter; 0 for none.
char mnemonic(ControlId id);
// A text of the control as the toolkits take it: "&" before the first of its letter (in
// either case), any "&" of its own doubled.
std::string withMnemonic(ControlId id, std::string_view text);

// The list's columns: the entry's number, then its texts; header, width, text centred. The
// click type's is wide enough for the longest type name, "Double middle click", in either
// window's font.
struct ListColumn {
    const char* header;
    int width;
    bool centred;
};
inline constexpr std::array<ListColumn, 5> kListColumns{{{"No", 30, false},
                                                        {"X", 50, true},
                                                        {"Y", 50, true},
                                                        {"Click type", 130, false},
                                                        {"Delay", 50, true}}};

// The space a window leaves between a caption and the field it labels, where its font makes
// the caption wider than the design's.
inline constexpr int kCaptionGap = 4;

// Fields designed with one left edge in one group, and the captions that label them. Where a
// caption is wider than designed, a window moves every field of the column to one new left
// edge, as far right as the widest caption needs, keeping their right edges.
struct FieldColumn {
    std::vector<ControlId> fields;
    std::vector<ControlId> captions;
};
std::vector<FieldColumn> fieldColumns();

// The control with this id (Window has no row: its first control stands for it).
const Control& control(ControlId id);
// Its place in the window's client area.
Rect placeInWindow(ControlId id);
// The controls that Tab visits, in its order.
std::array<const Control*, 27> tabOrder();

}  // namespace pressark::view
