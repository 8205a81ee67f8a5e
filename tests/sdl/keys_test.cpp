// Desktop keys become the layer's virtual key codes; modifiers its modifier bits.
#include <gtest/gtest.h>

#include "platform/sdl/keys.h"
#include "platform/user/backend.h"
#include "platform/windows.h"

namespace {

struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    WORD expected;
};

TEST(Keys, VirtualKeyCodes) {
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        // A French keyboard: the key at Q's place types 'a' and is the A key.
        {SDLK_a, SDL_SCANCODE_Q, 'A'},
        // A Russian keyboard: the letter is not Latin, the key's place decides (Ctrl+C copies).
        {0x0441, SDL_SCANCODE_C, 'C'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'}, // the 1 key of a French keyboard
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
        {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, VK_RIGHT},
        {SDLK_HOME, SDL_SCANCODE_HOME, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, VK_END},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, VK_INSERT},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        {SDLK_F4, SDL_SCANCODE_F4, VK_F4},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_MODE, SDL_SCANCODE_MODE, 0}, // AltGr has no code of its own
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(platform::sdl::VirtualKeyOf(c.key, c.scancode), c.expected)
            << SDL_GetKeyName(c.key) << " at " << SDL_GetScancodeName(c.scancode);
}

TEST(Keys, Modifiers) {
    using platform::kModAlt, platform::kModControl, platform::kModShift;
    const std::pair<Uint16, BYTE> cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LSHIFT, kModShift},
        {KMOD_RSHIFT, kModShift},
        {KMOD_RCTRL, kModControl},
        {KMOD_LALT, kModAlt},
        {KMOD_LCTRL | KMOD_LSHIFT, kModControl | kModShift},
        {KMOD_NUM | KMOD_CAPS, 0}, // locks are not held keys
    };
    for (auto &[sdl, expected] : cases)
        EXPECT_EQ(platform::sdl::ModifiersOf(sdl), expected) << std::hex << sdl;
}

} // namespace
