#include "platform/fake/FakePlatform.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/text/Text.h"
#include "generated/Version.h"

namespace pressark::platform {

Platform FakePlatform::platform(const std::string& programPath) {
    programPath_ = programPath;
    return Platform{*this, *this, *this, *this, *this, *this, *this, *this, files_, *this};
}

std::string FakePlatform::settingsPath() {
    // Always beside the program, whatever the system's own rule would choose: each test's
    // program lives in a folder of its own.
    return std::filesystem::path(programPath_).replace_filename("pressark.ini").string();
}

void FakePlatform::makeSettingsFolder() {
    log.push_back("make settings folder");
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(settingsPath()).parent_path(),
                                        failed);
}

std::string FakePlatform::programVersion() {
    return kProgramVersion;
}

std::string FakePlatform::logText() const {
    std::string text;
    for (const auto& line : log) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::vector<std::string> FakePlatform::logOf(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const auto& line : log)
        for (const auto& p : prefixes)
            if (line.compare(0, p.size(), p) == 0) {
                out.push_back(line);
                // One match is enough: a line that fits several prefixes is still listed once.
                break;
            }
    return out;
}

void FakePlatform::at(std::uint64_t ms, std::function<void()> action) {
    scripted_.push_back({ms, std::move(action)});
}

void FakePlatform::runDue() {
    // Actions may script more actions; take the due ones out before running them.
    for (;;) {
        // Takes the first due action in the order scripted, not the one with the earliest time: at
        // 50, an action for 40 scripted first runs before one for 10. The search starts over each
        // round, so an action that scripts another already due has it run in this same call.
        auto it = std::find_if(scripted_.begin(), scripted_.end(),
                               [this](const Scripted& s) { return s.time <= now; });
        if (it == scripted_.end()) return;
        auto action = std::move(it->action);
        scripted_.erase(it);
        action();
    }
}

namespace {

const char* buttonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "left";
        case MouseButton::Right:
            return "right";
        case MouseButton::Middle:
            break;
    }
    return "middle";
}

}  // namespace

void FakePlatform::moveTo(std::int32_t x, std::int32_t y) {
    log.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    pointer = {x, y};
}
void FakePlatform::press(MouseButton button, std::int32_t, std::int32_t) {
    log.push_back(std::string("press ") + buttonName(button));
    pressTimes.push_back(now);
}
void FakePlatform::release(MouseButton button, std::int32_t, std::int32_t) {
    log.push_back(std::string("release ") + buttonName(button));
}
std::optional<PixelPoint> FakePlatform::pointerPosition() {
    if (!pointerUnreadable.empty()) return std::nullopt;
    return pointer;
}

void FakePlatform::sleep(int ms) {
    log.push_back("sleep " + std::to_string(ms));
    // A negative time is logged but must not reach the unsigned cast, where it would wrap.
    if (ms > 0) now += static_cast<std::uint64_t>(ms);
}

void FakePlatform::sleepUntil(std::int64_t deadlineMicros) {
    const std::int64_t wait = deadlineMicros - monotonicMicros();
    // Rounds up to whole milliseconds so the clock does not stop short of the deadline: 1500
    // microseconds left give 2 ms. A deadline already passed logs "sleep 0".
    const std::int64_t ms = wait > 0 ? (wait + 999) / 1000 : 0;
    log.push_back("sleep " + std::to_string(ms));
    now += static_cast<std::uint64_t>(ms);
}

void FakePlatform::processMessages() {
    log.emplace_back("pump");
    // Due actions and everyPump come before the delivery, so a hotkey press they make reaches its
    // handler within this same pump.
    runDue();
    if (everyPump) everyPump();
    deliverPosted();
}

bool FakePlatform::waitForMessage(std::int64_t deadlineMicros) {
    const std::uint64_t deadline = static_cast<std::uint64_t>((deadlineMicros + 999) / 1000);
    std::uint64_t until = deadline;
    // An action already overdue counts as due now and makes the wait 0. With now 100, the deadline
    // at 250 and an action at 180, this logs "wait 80", sets now to 180 and returns true.
    for (const Scripted& s : scripted_) until = std::min(until, std::max(s.time, now));
    log.push_back("wait " + std::to_string(until > now ? until - now : 0));
    if (until > now) now = until;
    // An action due exactly at the deadline counts as a timeout: false, unless something is
    // posted.
    return until < deadline || !posted_.empty();
}

void FakePlatform::deliverPosted() {
    // What was posted is read before presses the hook has not read yet: the order in which a
    // press recorded just before a stop request is most easily lost.
    while (!posted_.empty()) {
        // Moved out and popped before the call, so an event that pumps again does not run itself
        // twice; events it posts are still handled by this loop.
        auto event = std::move(posted_.front());
        posted_.pop_front();
        event();
    }
    deliverUnread();
}

bool FakePlatform::bind(int id, const std::string& name, platform::HotkeyCombo combo) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "bind %d %s %04x", id, name.c_str(), unsigned{combo.word});
    log.emplace_back(buf);
    // The id holds its name even when the combination is refused. Bound again without an
    // unbind, it leaves the name it held counted for good, as a leaked atom stays.
    namesOfIds_[id] = name;
    ++heldNames[name];
    bool taken = std::find(takenCombos.begin(), takenCombos.end(), combo) != takenCombos.end();
    for (const auto& b : bindings_)
        if (b.combo == combo || b.id == id) taken = true;
    if (taken) return false;
    bindings_.push_back({id, combo});
    return true;
}

void FakePlatform::unbind(int id) {
    log.push_back("unbind " + std::to_string(id));
    std::erase_if(bindings_, [&](const Binding& b) { return b.id == id; });
    const auto it = namesOfIds_.find(id);
    if (it == namesOfIds_.end()) return;
    // A refused id gets here too, since bind counted its name. Names that drop to zero are
    // removed, so heldNames lists just those still held.
    if (--heldNames[it->second] <= 0) heldNames.erase(it->second);
    namesOfIds_.erase(it);
}

// An empty handler drops the bindings only; the names stay counted until unbind is called for each
// id.
void FakePlatform::setPressHandler(std::function<void(int id)> handler) {
    pressHandler_ = std::move(handler);
    // A program that stops listening takes its bindings along, as its window would.
    if (!pressHandler_) bindings_.clear();
}

bool FakePlatform::pressHotkey(platform::HotkeyCombo combo) {
    for (const auto& b : bindings_)
        if (b.combo == combo) {
            posted_.push_back([this, id = b.id] {
                if (pressHandler_) pressHandler_(id);
            });
            return true;
        }
    return false;
}

HookHandle FakePlatform::installInputHook(std::function<void(const RecordedPress&)> onPress,
                                          std::function<void()> onLost) {
    // A refusal leaves an earlier hook and its callbacks in place.
    if (refuseHook) {
        log.emplace_back("hook refused");
        return 0;
    }
    onPress_ = std::move(onPress);
    onLost_ = std::move(onLost);
    // Presses left unread under an earlier hook are not passed to the new procedure.
    unread_.clear();
    hookHandle_ = nextHandle_++;
    log.push_back("hook " + std::to_string(hookHandle_));
    return hookHandle_;
}

void FakePlatform::deliverUnread() {
    // The procedure may remove the hook: take each press out before handing it on.
    while (hookHandle_ != 0 && !unread_.empty()) {
        const RecordedPress p = unread_.front();
        unread_.pop_front();
        // Called through a copy, because the procedure may call removeInputHook, which empties
        // onPress_ while the call is still running.
        auto onPress = onPress_;
        onPress(p);
    }
}

void FakePlatform::removeInputHook(HookHandle hook) {
    log.push_back("unhook " + std::to_string(hook));
    // A null or outdated handle is logged but leaves the current hook alone.
    if (hook == 0 || hook != hookHandle_) return;
    // Has to run while the handle is still set, as deliverUnread stops at 0.
    deliverUnread();  // what the system recorded before the removal still arrives
    hookHandle_ = 0;
    onPress_ = nullptr;
    onLost_ = nullptr;
}

void FakePlatform::recordPress(MouseButton button, std::int32_t x, std::int32_t y) {
    recordPressUnread(button, x, y);
    deliverUnread();
}

// Leaves the press waiting for the next pump or the hook's removal; with no hook it is dropped.
// The time stamp is now cut to 32 bits, so it wraps at 2^32 ms.
void FakePlatform::recordPressUnread(MouseButton button, std::int32_t x, std::int32_t y) {
    if (!hookHandle_) return;
    unread_.push_back({button, x, y, static_cast<std::uint32_t>(now)});
}

void FakePlatform::cancelHook() {
    // Taken out before the fields are cleared, so the posted event keeps its own callback. Unlike
    // removeInputHook, this discards unread presses, and the owner hears of the loss only when
    // posted events are delivered.
    auto onLost = std::move(onLost_);
    hookHandle_ = 0;
    onPress_ = nullptr;
    onLost_ = nullptr;
    unread_.clear();
    log.emplace_back("hook cancelled");
    posted_.push_back([onLost] {
        if (onLost) onLost();
    });
}

std::string FakePlatform::unavailableReason() {
    if (!duringQuestion) return mouseUnavailable;
    log.push_back("question");
    withdrawn_ = false;
    duringQuestion();
    return withdrawn_ ? withdrawnReason : mouseUnavailable;
}

void FakePlatform::withdrawQuestion() {
    log.push_back("withdraw question");
    withdrawn_ = true;
}

void FakePlatform::messageBox(const std::string& text, BoxKind kind) {
    std::string line = (kind == BoxKind::Error ? "error: " : "warning: ") + text;
    log.push_back("box " + line);
    boxes.push_back(line);
    // Runs after the box is logged and before the call returns, so a test can act while the modal
    // box is open.
    if (duringBox) duringBox();
}

void FakePlatform::failureReport(const std::string& title, const std::string& text) {
    std::string line = "failure " + title + ": " + text;
    log.push_back("box " + line);
    boxes.push_back(line);
}

std::optional<std::string> FakePlatform::answerFileDialog(const FileChoice& choice,
                                                          const char* what) {
    log.push_back(std::string(what) + " dialog");
    dialogStartNames.push_back(choice.startName);
    // Both an exhausted list and an empty entry mean cancelled, but only the entry is used up. The
    // dialog and its start name are recorded either way.
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return std::nullopt;
    return text::addDefaultExtension(*answer, choice.defaultExt);
}

std::optional<std::string> FakePlatform::chooseFileToOpen(const FileChoice& choice) {
    return answerFileDialog(choice, "open");
}
std::optional<std::string> FakePlatform::chooseFileToSave(const FileChoice& choice) {
    return answerFileDialog(choice, "save");
}

}  // namespace pressark::platform
