#pragma once
#include "Platform.h"

namespace platform::x11 {

// Global hotkeys as key grabs on the root window, on Qt's own xcb connection.
class X11Hotkeys : public Hotkeys {
public:
    X11Hotkeys();
    ~X11Hotkeys() override;
    std::uint16_t globalAddAtom(const std::string& name) override;
    void globalDeleteAtom(std::uint16_t atom) override;
    bool registerHotKey(QObject* window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
    void unregisterHotKey(QObject* window, int id) override;
};

}  // namespace platform::x11
