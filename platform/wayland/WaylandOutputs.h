#pragma once
// The outputs a Wayland compositor lays out, as a client sees them through wl_output and
// xdg-output: where the primary one is and which layout point a pixel of it is. Shared by the
// pointer routes (wlroots' virtual pointer, KWin's fake input), each on its own connection.

#include <wayland-client.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace pressark::platform::wayland {

// An output as the compositor lays it out, in its logical pixels.
struct OutputRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Reads and dispatches what the compositor has sent, without waiting when nothing has come:
// the pump of a pointer route's own connection.
void readPendingEvents(wl_display* display);

class WaylandOutputs {
  public:
    WaylandOutputs() = default;
    WaylandOutputs(const WaylandOutputs&) = delete;  // the listeners hold its address
    WaylandOutputs& operator=(const WaylandOutputs&) = delete;
    ~WaylandOutputs() { clear(); }
    // Lets go of every output; a connection calls it before it disconnects.
    void clear();

    // From the registry listener: binds the global when it is an output or xdg-output's
    // manager (true), else leaves it.
    bool global(wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version);
    void globalRemove(std::uint32_t name);

    bool empty() const { return outputs_.empty(); }
    // Wayland names no primary output; the one the desktop puts first (KWin's output order,
    // given by setPrimaryName) counts, else the one at the layout's origin, else the first the
    // compositor announced.
    OutputRect primary() const;
    // The connector name (as xdg-output gives it, "Virtual-0") of the output that counts as the
    // primary while there is one of that name.
    void setPrimaryName(std::string name) { primaryName_ = std::move(name); }
    // Every output counted from the primary one's corner, the primary first.
    std::vector<OutputRect> fromPrimary() const;
    // The box around all outputs.
    OutputRect bounds() const;
    // The layout point of pixel (px, py) of the primary output. A point that no output holds
    // goes to the nearest point of the primary output, as the pointer could not be there.
    void toLayout(std::int32_t px, std::int32_t py, int& x, int& y) const;

    struct Output {
        std::uint32_t name = 0;
        wl_output* proxy = nullptr;
        int x = 0, y = 0;                   // geometry: the position in the layout
        int modeWidth = 0, modeHeight = 0;  // the current mode, in device pixels
        int scale = 1;
        // xdg-output's place and size in logical pixels, where the compositor offers it:
        // wlroots sends every wl_output's geometry at 0,0, so only this one tells its place.
        zxdg_output_v1* xdg = nullptr;
        bool logicalPlace = false, logicalSize = false;
        std::string connector;
        int logicalX = 0, logicalY = 0, logicalWidth = 0, logicalHeight = 0;
        OutputRect rect() const;
    };
    Output* find(wl_output* proxy);
    Output* findXdg(zxdg_output_v1* xdg);

  private:
    // Asks xdg-output about an output, once both are known.
    void describe(Output& o);

    // The primary output itself, or null while none is known.
    const Output* primaryOutput() const;

    zxdg_output_manager_v1* xdgManager_ = nullptr;
    std::string primaryName_;
    std::vector<Output> outputs_;
};

}  // namespace pressark::platform::wayland
