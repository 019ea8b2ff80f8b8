#pragma once
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/Platform.h"

namespace pressark::platform::x11 {

// Global hotkeys as passive key grabs on the root window, on Qt's own xcb connection. Presses
// are read in a native event filter and handed to the press handler through the event loop.
class X11Hotkeys : public Hotkeys, public QAbstractNativeEventFilter {
  public:
    X11Hotkeys();  // needs the QGuiApplication on the xcb platform
    ~X11Hotkeys() override;
    // The name is the Windows atom's; X keeps nothing under it.
    bool bind(int id, const std::string& name, platform::HotkeyCombo combo) override;
    void unbind(int id) override;
    void setPressHandler(std::function<void(int id)> handler) override;
    std::string unavailableNotice() override { return {}; }
    // Hands on the presses read so far. The pump calls it after taking the queue's messages:
    // a press read there is posted, and would otherwise act only at the next pump, a stop
    // one entry late.
    void deliverPresses();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    struct Grab {
        int id;
        std::uint8_t keycode;
        std::uint16_t mods;                // the X modifier mask of the combination
        std::vector<std::uint16_t> locks;  // lock variants grabbed with it
    };
    void ungrab(const Grab& grab);

    std::vector<Grab> grabs_;
    std::uint16_t lockMask_ = 0;  // CapsLock, NumLock and ScrollLock bits, masked off presses
    std::function<void(int id)> handler_;
    QObject receiver_;  // queued calls to the handler go through it
};

}  // namespace pressark::platform::x11
