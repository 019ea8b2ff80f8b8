// Writes the window's layout as shell variables for the end-to-end tests, which click the
// real window at these places: for each control, NAME_LEFT, NAME_TOP, NAME_WIDTH, NAME_HEIGHT
// and its centre NAME_X, NAME_Y, in the window's client area (addButton: ADD_BUTTON_X).
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/view/Layout.h"

namespace {

std::string shellName(const char* name) {
    std::string out;
    for (const char* p = name; *p; ++p) {
        if (std::isupper(static_cast<unsigned char>(*p))) out += '_';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "# Generated from core/view/Layout.h: places in the window's client area, in pixels.\n";
    out << "WINDOW_WIDTH=" << pressark::view::kWindowWidth
        << " WINDOW_HEIGHT=" << pressark::view::kWindowHeight << "\n";
    for (const auto& c : pressark::view::kControls) {
        const auto r = pressark::view::placeInWindow(c.id);
        const std::string n = shellName(c.name);
        out << n << "_LEFT=" << r.x << " " << n << "_TOP=" << r.y << " " << n
            << "_WIDTH=" << r.width << " " << n << "_HEIGHT=" << r.height << " " << n
            << "_X=" << r.x + r.width / 2 << " " << n << "_Y=" << r.y + r.height / 2 << "\n";
    }
    return out ? 0 : 1;
}
