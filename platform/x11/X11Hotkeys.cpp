#include "platform/x11/X11Hotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/x11/Keysyms.h"
#include "platform/x11/Monitors.h"

// clang-format off
// X headers after Qt's: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <xcb/xcb.h>
// clang-format on

namespace pressark::platform::x11 {

namespace {

constexpr xcb_keysym_t kNumLock = 0xFF7F;
constexpr xcb_keysym_t kScrollLock = 0xFF14;
constexpr xcb_keysym_t kAltL = 0xFFE9;
constexpr xcb_keysym_t kMetaL = 0xFFE7;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The root window of the screen Qt opened.
xcb_window_t rootWindow() {
    return static_cast<xcb_window_t>(DefaultRootWindow(qtDisplay()));
}

// Collects xcb's checked requests and reads their errors after one round trip. Requests still
// unread when it goes are discarded, so their errors never reach Qt's event queue.
class CheckedRequests {
  public:
    explicit CheckedRequests(xcb_connection_t* c) : c_(c) {}
    ~CheckedRequests() {
        for (const xcb_void_cookie_t& cookie : pending_) xcb_discard_reply(c_, cookie.sequence);
    }
    CheckedRequests(const CheckedRequests&) = delete;
    CheckedRequests& operator=(const CheckedRequests&) = delete;

    void add(xcb_void_cookie_t cookie) { pending_.push_back(cookie); }

    // The error code of each request in order, 0 for success.
    std::vector<std::uint8_t> errorCodes() {
        // Sync first: once the server has answered this, it has processed every request.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        std::vector<std::uint8_t> codes;
        for (const xcb_void_cookie_t& cookie : pending_) {
            xcb_generic_error_t* error = xcb_request_check(c_, cookie);
            codes.push_back(error ? error->error_code : 0);
            std::free(error);
        }
        pending_.clear();
        return codes;
    }

  private:
    xcb_connection_t* c_;
    std::vector<xcb_void_cookie_t> pending_;
};

// The keyboard and modifier mappings as they are now.
class KeyboardMap {
  public:
    explicit KeyboardMap(xcb_connection_t* c) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        min_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        if (auto* reply = xcb_get_keyboard_mapping_reply(
                c,
                xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
                nullptr)) {
            perCode_ = reply->keysyms_per_keycode;
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
            syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
            std::free(reply);
        }
        if (auto* reply = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr)) {
            const int per = reply->keycodes_per_modifier;
            const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
            for (int mod = 0; mod < 8; ++mod)
                modifiers_[mod].assign(codes + mod * per, codes + (mod + 1) * per);
            std::free(reply);
        }
    }

    // The keycode that produces the keysym, searching the levels in order as Xlib does;
    // 0 when no key produces it.
    xcb_keycode_t keycodeOf(xcb_keysym_t sym) const {
        if (perCode_ == 0) return 0;
        const int count = static_cast<int>(syms_.size()) / perCode_;
        for (int level = 0; level < perCode_; ++level)
            for (int i = 0; i < count; ++i)
                if (syms_[static_cast<std::size_t>(i * perCode_ + level)] == sym)
                    return static_cast<xcb_keycode_t>(min_ + i);
        return 0;
    }

    // The modifier bit a key producing the keysym is bound to; 0 when it is bound to none.
    std::uint16_t modifierOf(xcb_keysym_t sym) const {
        for (int mod = 0; mod < 8; ++mod)
            for (xcb_keycode_t code : modifiers_[mod])
                if (code != 0 && produces(code, sym)) return static_cast<std::uint16_t>(1u << mod);
        return 0;
    }

  private:
    bool produces(xcb_keycode_t code, xcb_keysym_t sym) const {
        if (code < min_ || perCode_ == 0) return false;
        const std::size_t first =
            static_cast<std::size_t>(code - min_) * static_cast<std::size_t>(perCode_);
        for (std::size_t k = first;
             k < first + static_cast<std::size_t>(perCode_) && k < syms_.size(); ++k)
            if (syms_[k] == sym) return true;
        return false;
    }

    xcb_keycode_t min_ = 0;
    int perCode_ = 0;
    std::vector<xcb_keysym_t> syms_;
    std::vector<xcb_keycode_t> modifiers_[8];
};

}  // namespace

X11Hotkeys::X11Hotkeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    for (const Grab& grab : grabs_) ungrab(grab);
    if (xcb_connection_t* c = connection()) xcb_flush(c);
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool X11Hotkeys::bind(int id, const std::string&, platform::HotkeyCombo combo) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    for (const Grab& grab : grabs_)
        if (grab.id == id) return false;

    const KeyboardMap map(c);
    const xcb_keysym_t sym = keysymFromVk(combo.key());
    const xcb_keycode_t keycode = sym ? map.keycodeOf(sym) : 0;
    if (keycode == 0) return false;  // no key on this keyboard gives it

    std::uint16_t alt = map.modifierOf(kAltL);
    if (alt == 0) alt = map.modifierOf(kMetaL);
    if (alt == 0) alt = XCB_MOD_MASK_1;
    std::uint16_t mods = 0;
    if (combo.shift()) mods |= XCB_MOD_MASK_SHIFT;
    if (combo.ctrl()) mods |= XCB_MOD_MASK_CONTROL;
    if (combo.alt()) mods |= alt;

    // The server would grant this process the same grab twice; the system refuses it.
    for (const Grab& grab : grabs_)
        if (grab.keycode == keycode && grab.mods == mods) return false;

    // Every combination of the lock modifiers, so a hotkey works whatever locks are on.
    const std::uint16_t numLock = map.modifierOf(kNumLock);
    const std::uint16_t scrollLock = map.modifierOf(kScrollLock);
    std::set<std::uint16_t> variants;
    for (std::uint16_t caps : {std::uint16_t(0), std::uint16_t(XCB_MOD_MASK_LOCK)})
        for (std::uint16_t num : {std::uint16_t(0), numLock})
            for (std::uint16_t scroll : {std::uint16_t(0), scrollLock})
                variants.insert(static_cast<std::uint16_t>(caps | num | scroll));
    lockMask_ = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock | scrollLock);

    const xcb_window_t root = rootWindow();
    Grab grab{id, keycode, mods, {}};
    std::vector<std::uint16_t> tried(variants.begin(), variants.end());
    std::vector<std::uint8_t> errors;
    {
        CheckedRequests requests(c);
        for (std::uint16_t lock : tried)
            requests.add(xcb_grab_key_checked(c, 1, root, static_cast<std::uint16_t>(mods | lock),
                                              keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        errors = requests.errorCodes();
    }
    bool refused = false;
    for (std::size_t i = 0; i < tried.size(); ++i) {
        if (errors[i] == 0)
            grab.locks.push_back(tried[i]);
        else
            refused = true;  // BadAccess: another client holds it
    }
    if (refused) {
        ungrab(grab);  // give back the variants that were taken
        xcb_flush(c);
        return false;
    }
    grabs_.push_back(std::move(grab));
    return true;
}

void X11Hotkeys::unbind(int id) {
    auto it = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grab& g) { return g.id == id; });
    if (it == grabs_.end()) return;
    ungrab(*it);
    grabs_.erase(it);
    // Done by the server when this returns: another copy waiting for the key may ask for it
    // as soon as this one has said it let go.
    if (xcb_connection_t* c = connection())
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void X11Hotkeys::setPressHandler(std::function<void(int id)> handler) {
    handler_ = std::move(handler);
}

void X11Hotkeys::deliverPresses() {
    QCoreApplication::sendPostedEvents(&receiver_, QEvent::MetaCall);
}

void X11Hotkeys::ungrab(const Grab& grab) {
    xcb_connection_t* c = connection();
    if (!c) return;
    const xcb_window_t root = rootWindow();
    for (std::uint16_t lock : grab.locks)
        xcb_ungrab_key(c, grab.keycode, root, static_cast<std::uint16_t>(grab.mods | lock));
}

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (grabs_.empty() || eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Shift..Mod5 only (the higher bits are buttons and the keyboard group), locks off.
    const std::uint16_t state = static_cast<std::uint16_t>(press->state & 0xFF & ~lockMask_);
    for (const Grab& grab : grabs_)
        if (grab.keycode == press->detail && grab.mods == state) {
            // Through the event loop, so it reaches a run's pumps and modal boxes, and not from
            // inside Qt's reading of the connection (the start hotkey runs a whole run). A
            // held key repeats its presses, and each is posted.
            QMetaObject::invokeMethod(
                &receiver_,
                [this, id = grab.id] {
                    if (handler_) handler_(id);
                },
                Qt::QueuedConnection);
            return true;
        }
    return false;
}

}  // namespace pressark::platform::x11
