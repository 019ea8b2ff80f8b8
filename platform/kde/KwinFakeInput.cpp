#include "platform/kde/KwinFakeInput.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include <string>

#include "fake-input-client-protocol.h"
#include "kde-output-order-v1-client-protocol.h"
#include "platform/wayland/RouteConnection.h"

namespace pressark::platform::kde {

namespace {

// Absolute motion came with version 3; nothing past version 4 is known here.
constexpr std::uint32_t kAbsoluteMotionSince = 3;
// The version bound is the lower of this and the one offered: an offer of 6 is bound as 4, an
// offer of 2 as 2, which usable() then refuses.
constexpr std::uint32_t kNewestKnown = 4;

}  // namespace

struct KwinFakeInput::Connection : wayland::RouteConnection {
    org_kde_kwin_fake_input* input = nullptr;
    std::uint32_t version = 0;
    // KWin's order of its outputs: the first one is its primary.
    kde_output_order_v1* order = nullptr;
    std::string firstInOrder;  // of the list being sent, until its done
    bool listStarted = false;

    ~Connection() {
        if (order) kde_output_order_v1_destroy(order);
        if (input) org_kde_kwin_fake_input_destroy(input);
    }

    bool usable() const { return connected() && input && version >= kAbsoluteMotionSince; }

    // One round trip lets the registry announce its globals, and so binds input and the outputs,
    // but does not wait for the events of those new objects. Without a compositor, display stays
    // null and the rest keeps its defaults.
    void connect() {
        display = wl_display_connect(nullptr);
        if (!display) return;
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &kRegistryListener, this);
        wl_display_roundtrip(display);
    }

    static const wl_registry_listener kRegistryListener;
};

namespace {

void orderedOutput(void* data, kde_output_order_v1*, const char* name) {
    auto* c = static_cast<KwinFakeInput::Connection*>(data);
    if (!c->listStarted) c->firstInOrder = name;
    c->listStarted = true;
}
void orderDone(void* data, kde_output_order_v1*) {
    auto* c = static_cast<KwinFakeInput::Connection*>(data);
    c->outputs.setPrimaryName(c->firstInOrder);
    c->firstInOrder.clear();
    c->listStarted = false;
}
const kde_output_order_v1_listener kOrderListener = {orderedOutput, orderDone};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* c = static_cast<KwinFakeInput::Connection*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && !c->input) {
        c->version = std::min(version, kNewestKnown);
        c->input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, c->version));
    } else if (std::strcmp(interface, kde_output_order_v1_interface.name) == 0 && !c->order) {
        c->order = static_cast<kde_output_order_v1*>(
            wl_registry_bind(registry, name, &kde_output_order_v1_interface, 1));
        kde_output_order_v1_add_listener(c->order, &kOrderListener, c);
    } else {
        c->outputs.global(registry, name, interface, version);
    }
}

void globalRemove(void* data, wl_registry*, uint32_t name) {
    static_cast<KwinFakeInput::Connection*>(data)->outputs.globalRemove(name);
}

}  // namespace

const wl_registry_listener KwinFakeInput::Connection::kRegistryListener = {global, globalRemove};

// Probes with a temporary connection that closes on return. It skips the second round trip, since
// the outputs' sizes do not affect the answer.
bool kwinOffersFakeInput() {
    KwinFakeInput::Connection c;
    c.connect();
    return c.usable();
}

KwinFakeInput::KwinFakeInput() : c_(std::make_unique<Connection>()) {
    c_->connect();
    if (!c_->display) return;
    // KWin drops the events of a device that has not said who it is and why.
    if (c_->input)
        org_kde_kwin_fake_input_authenticate(c_->input, "Ombrix Pressark",
                                             "Plays back a list of mouse clicks");
    wl_display_roundtrip(c_->display);  // the outputs' own events
}

KwinFakeInput::~KwinFakeInput() {
    releaseAll();
    // The last release must reach KWin before the connection goes.
    if (c_->usable()) wl_display_roundtrip(c_->display);
}

std::string KwinFakeInput::unavailableReason() {
    if (!c_->display) return wayland::kNoCompositor;
    if (!c_->input)
        return "KWin does not offer fake input to this program, so nothing can be clicked in "
               "its native windows. KWin offers it only to a program whose desktop entry "
               "starts it by its absolute path and lists org_kde_kwin_fake_input in "
               "X-KDE-Wayland-Interfaces; Pressark's package installs such an entry.";
    if (c_->version < kAbsoluteMotionSince)
        return "This KWin's fake input cannot move the pointer to a position (it needs "
               "version 3 of the protocol), so nothing can be clicked in its native windows.";
    if (!c_->connected()) return wayland::kConnectionLost;
    if (c_->outputs.empty()) return wayland::kNoScreen;
    return {};
}

wayland::RouteConnection& KwinFakeInput::connection() {
    return *c_;
}

// KWin ends each fake input request with a pointer frame of its own; the protocol has none.
void KwinFakeInput::moveTo(std::int32_t px, std::int32_t py) {
    // Pending output events are read first, so that toLayout works with the present arrangement of
    // screens.
    readEvents();
    if (!c_->usable() || c_->outputs.empty()) return;
    int x = 0, y = 0;
    c_->outputs.toLayout(px, py, x, y);
    // Wayland's fixed-point numbers have 8 fraction bits, so an x of 100 travels as 25600.
    org_kde_kwin_fake_input_pointer_motion_absolute(c_->input, wl_fixed_from_int(x),
                                                    wl_fixed_from_int(y));
    c_->flush();  // each event reaches the compositor as it is made, not at the next pump
}

bool KwinFakeInput::sendButton(MouseButton button, bool down) {
    if (!c_->usable()) return false;
    org_kde_kwin_fake_input_button(
        c_->input, evdev::inputCodeOf(button),
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    c_->flush();
    return true;
}

std::string KwinFakeInput::pointerUnreadableReason() {
    return "KWin's fake input can move the pointer but cannot read where it is, so entries "
           "\"at the pointer\" cannot be played here. Start Pressark with --backend x11 to play "
           "them to X applications through XWayland.";
}

}  // namespace pressark::platform::kde
