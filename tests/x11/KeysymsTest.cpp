// The X keysyms of virtual-key codes, for the X11 backend's grabs: a table, no X headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

#include "core/hotkeys/KeyNames.h"
#include "platform/x11/Keysyms.h"
#include "tests/core/RequiredKeys.h"

using namespace pressark;

namespace {

TEST(Keysyms, EveryRequiredKeyRoundTripsThroughKeysyms) {
    for (int vk : requiredVks()) {
        const std::uint32_t sym = platform::x11::keysymFromVk(vk);
        EXPECT_NE(sym, 0u) << std::hex << vk;
        EXPECT_EQ(platform::x11::vkFromKeysym(sym), vk) << std::hex << vk;
    }
    // Distinct codes never share a keysym (the grab would fire for both).
    std::map<std::uint32_t, int> seen;
    for (int vk : hotkeys::knownVks()) {
        const std::uint32_t sym = platform::x11::keysymFromVk(vk);
        EXPECT_TRUE(seen.emplace(sym, vk).second) << std::hex << vk << " and " << seen[sym];
    }
}

TEST(Keysyms, KeysymsReportedOtherwiseGiveTheKeyThatCarriesThem) {
    const std::pair<std::uint32_t, int> cases[] = {
        {'a', 0x41},    {'z', 0x5A},    {'!', 0x31},    {'{', 0xDB},    {0xFF95, 0x24},  // KP_Home
        {0xFF8D, 0x0D}, {0xFE20, 0x09}, {0xFFBE, 0x70}, {0xFFD5, 0x87}, {0xFFD6, 0},     // F25
        {0xFFE1, 0},                                                                     // Shift_L
    };
    for (const auto& [sym, vk] : cases)
        EXPECT_EQ(platform::x11::vkFromKeysym(sym), vk) << std::hex << sym;
}

}  // namespace
