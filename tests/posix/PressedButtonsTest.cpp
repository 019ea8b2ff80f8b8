// The buttons a Linux pointer route still holds down are the ones its end lets go of: each
// once, whatever order they went down and up in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/evdev/PressedButtons.h"

using pressark::platform::MouseButton;
using pressark::platform::evdev::inputCodeOf;
using pressark::platform::evdev::PressedButtons;

TEST(PressedButtons, TheRouteLetsGoOfWhatIsStillDown) {
    PressedButtons pressed;
    pressed.set(MouseButton::Middle, true);
    pressed.set(MouseButton::Right, true);
    pressed.set(MouseButton::Left, true);
    pressed.set(MouseButton::Right, false);
    std::vector<std::uint32_t> released;
    // As the routes do: each release goes through the route, which clears the button.
    pressed.releaseEach([&](MouseButton button) {
        released.push_back(inputCodeOf(button));
        pressed.set(button, false);
    });
    EXPECT_EQ(released, (std::vector<std::uint32_t>{BTN_LEFT, BTN_MIDDLE}));
    released.clear();
    pressed.releaseEach([&](MouseButton button) { released.push_back(inputCodeOf(button)); });
    EXPECT_TRUE(released.empty());

    // A session that went away holds nothing any more.
    pressed.set(MouseButton::Right, true);
    pressed.clear();
    pressed.releaseEach([&](MouseButton button) { released.push_back(inputCodeOf(button)); });
    EXPECT_TRUE(released.empty());
}
