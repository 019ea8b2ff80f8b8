#include "FakePlatform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "Events.h"
#include "Toolkit.h"

namespace platform {

FakePlatform::FakePlatform() = default;

Platform FakePlatform::platform(const std::string& programPath) {
    return Platform{*this, *this, *this, *this, *this, *this, *this, programPath};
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

void FakePlatform::mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "mouse %04x %d %d", flags, dx, dy);
    log.emplace_back(buf);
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
    QCoreApplication::processEvents();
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

void FakePlatform::dropDestroyedWindows() {
    std::erase_if(registrations_, [](const Registration& r) { return r.window.isNull(); });
}

bool FakePlatform::registerHotKey(QObject* window, int id, std::uint32_t modifiers,
                                  std::uint32_t vk) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "register %04x %u %02x", id, modifiers, vk);
    log.emplace_back(buf);
    dropDestroyedWindows();
    auto combo = std::make_pair(modifiers, vk);
    bool taken = std::find(takenCombos.begin(), takenCombos.end(), combo) != takenCombos.end();
    for (const auto& r : registrations_)
        if (r.modifiers == modifiers && r.vk == vk) taken = true;
    for (const auto& r : registrations_)
        if (r.window == window && r.id == id) taken = true;
    if (taken) return false;
    registrations_.push_back({window, id, modifiers, vk});
    return true;
}

void FakePlatform::unregisterHotKey(QObject* window, int id) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "unregister %04x", id);
    log.emplace_back(buf);
    std::erase_if(registrations_,
                  [&](const Registration& r) { return r.window == window && r.id == id; });
}

bool FakePlatform::pressHotkey(std::uint32_t modifiers, std::uint32_t vk) {
    dropDestroyedWindows();
    for (const auto& r : registrations_)
        if (r.modifiers == modifiers && r.vk == vk) {
            QCoreApplication::postEvent(r.window, new HotkeyEvent(r.id));
            return true;
        }
    return false;
}

HookHandle FakePlatform::setWindowsHookEx(HookProc proc) {
    if (refuseHook) {
        log.emplace_back("hook refused");
        return 0;
    }
    hookProc_ = std::move(proc);
    hookHandle_ = nextHandle_++;
    log.push_back("hook " + std::to_string(hookHandle_));
    return hookHandle_;
}

std::intptr_t FakePlatform::callNextHookEx(HookHandle, int, std::uintptr_t, const EventMsg*) {
    return 0;
}

void FakePlatform::unhookWindowsHookEx(HookHandle hook) {
    log.push_back("unhook " + std::to_string(hook));
    if (hook != 0 && hook == hookHandle_) {
        hookHandle_ = 0;
        hookProc_ = nullptr;
    }
}

void FakePlatform::recordEvent(std::uint32_t message, std::uint32_t x, std::uint32_t y) {
    if (!hookHandle_) return;
    EventMsg msg{message, x, y, static_cast<std::uint32_t>(now), 0};
    auto proc = hookProc_;  // the procedure may remove the hook
    proc(HC_ACTION, 0, &msg);
}

void FakePlatform::cancelHook() {
    hookHandle_ = 0;
    hookProc_ = nullptr;
    log.emplace_back("hook cancelled");
    QCoreApplication::postEvent(QCoreApplication::instance(), new CancelJournalEvent);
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
