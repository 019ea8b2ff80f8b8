#include "FakePlatform.h"

#include <algorithm>
#include <cstdio>

#include "Text.h"

#ifndef PRESSARK_FILE_VERSION
#error "PRESSARK_FILE_VERSION comes from the CMake project version"
#endif

namespace platform {

FakePlatform::FakePlatform() : files_(PRESSARK_FILE_VERSION) {}

Platform FakePlatform::platform(const std::string& programPath) {
    return Platform{*this, *this, *this, *this, *this, *this, *this, files_, programPath};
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
        auto it = std::find_if(scripted_.begin(), scripted_.end(),
                               [this](const Scripted& s) { return s.time <= now; });
        if (it == scripted_.end()) return;
        auto action = std::move(it->action);
        scripted_.erase(it);
        action();
    }
}

void FakePlatform::mouse(std::uint32_t word, std::int32_t ax, std::int32_t ay) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "mouse %04x %d %d", word, ax, ay);
    log.emplace_back(buf);
}

void FakePlatform::moveTo(std::int32_t ax, std::int32_t ay) {
    mouse(0x8001, ax, ay);
}
void FakePlatform::press(MouseButton button, std::int32_t ax, std::int32_t ay) {
    mouse(button == MouseButton::Left ? 0x8002 : 0x8008, ax, ay);
}
void FakePlatform::release(MouseButton button, std::int32_t ax, std::int32_t ay) {
    mouse(button == MouseButton::Left ? 0x8004 : 0x8010, ax, ay);
}

void FakePlatform::sleep(int ms) {
    log.push_back("sleep " + std::to_string(ms));
    if (ms > 0) now += static_cast<std::uint64_t>(ms);
}

void FakePlatform::sleepUntil(std::int64_t deadlineMicros) {
    const std::int64_t wait = deadlineMicros - monotonicMicros();
    const std::int64_t ms = wait > 0 ? (wait + 999) / 1000 : 0;
    log.push_back("sleep " + std::to_string(ms));
    now += static_cast<std::uint64_t>(ms);
}

void FakePlatform::processMessages() {
    log.emplace_back("pump");
    runDue();
    if (everyPump) everyPump();
    deliverPosted();
}

void FakePlatform::deliverPosted() {
    // What was posted is read before presses the hook has not read yet: the order in which a
    // press recorded just before a stop request is most easily lost.
    while (!posted_.empty()) {
        auto event = std::move(posted_.front());
        posted_.pop_front();
        event();
    }
    deliverUnread();
}

std::uint16_t FakePlatform::globalAddAtom(const std::string& name) {
    auto it = atoms.find(name);
    if (it == atoms.end()) it = atoms.emplace(name, std::make_pair(nextAtom_++, 0)).first;
    ++it->second.second;
    return it->second.first;
}

void FakePlatform::globalDeleteAtom(std::uint16_t atom) {
    for (auto it = atoms.begin(); it != atoms.end(); ++it)
        if (it->second.first == atom) {
            if (--it->second.second <= 0) atoms.erase(it);
            return;
        }
}

bool FakePlatform::registerHotKey(int id, std::uint32_t modifiers, std::uint32_t vk) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "register %04x %u %02x", id, modifiers, vk);
    log.emplace_back(buf);
    auto combo = std::make_pair(modifiers, vk);
    bool taken = std::find(takenCombos.begin(), takenCombos.end(), combo) != takenCombos.end();
    for (const auto& r : registrations_)
        if ((r.modifiers == modifiers && r.vk == vk) || r.id == id) taken = true;
    if (taken) return false;
    registrations_.push_back({id, modifiers, vk});
    return true;
}

void FakePlatform::unregisterHotKey(int id) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "unregister %04x", id);
    log.emplace_back(buf);
    std::erase_if(registrations_, [&](const Registration& r) { return r.id == id; });
}

void FakePlatform::setPressHandler(std::function<void(int id)> handler) {
    pressHandler_ = std::move(handler);
    // A program that stops listening takes its registrations along, as its window would.
    if (!pressHandler_) registrations_.clear();
}

bool FakePlatform::pressHotkey(std::uint32_t modifiers, std::uint32_t vk) {
    for (const auto& r : registrations_)
        if (r.modifiers == modifiers && r.vk == vk) {
            posted_.push_back([this, id = r.id] {
                if (pressHandler_) pressHandler_(id);
            });
            return true;
        }
    return false;
}

HookHandle FakePlatform::installInputHook(std::function<void(const RecordedPress&)> onPress,
                                          std::function<void()> onLost) {
    if (refuseHook) {
        log.emplace_back("hook refused");
        return 0;
    }
    onPress_ = std::move(onPress);
    onLost_ = std::move(onLost);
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
        auto onPress = onPress_;
        onPress(p);
    }
}

void FakePlatform::removeInputHook(HookHandle hook) {
    log.push_back("unhook " + std::to_string(hook));
    if (hook == 0 || hook != hookHandle_) return;
    deliverUnread();  // what the system recorded before the removal still arrives
    hookHandle_ = 0;
    onPress_ = nullptr;
    onLost_ = nullptr;
}

void FakePlatform::recordPress(MouseButton button, std::int32_t x, std::int32_t y) {
    recordPressUnread(button, x, y);
    deliverUnread();
}

void FakePlatform::recordPressUnread(MouseButton button, std::int32_t x, std::int32_t y) {
    if (!hookHandle_) return;
    unread_.push_back({button, x, y, static_cast<std::uint32_t>(now)});
}

void FakePlatform::cancelHook() {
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

void FakePlatform::messageBox(const std::string& text, BoxKind kind) {
    std::string line = (kind == BoxKind::Error ? "error: " : "warning: ") + text;
    log.push_back("box " + line);
    boxes.push_back(line);
    if (duringBox) duringBox();
}

void FakePlatform::failureReport(const std::string& title, const std::string& text) {
    std::string line = "failure " + title + ": " + text;
    log.push_back("box " + line);
    boxes.push_back(line);
}

bool FakePlatform::answerFileDialog(FileDialogState& state, const char* what) {
    log.push_back(std::string(what) + " dialog");
    dialogStartNames.push_back(state.fileName);
    if (fileAnswers.empty()) return false;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return false;
    state.fileName = addDefaultExtension(*answer, state.defaultExt);
    return true;
}

bool FakePlatform::executeOpen(FileDialogState& state) {
    return answerFileDialog(state, "open");
}
bool FakePlatform::executeSave(FileDialogState& state) {
    return answerFileDialog(state, "save");
}

}  // namespace platform
