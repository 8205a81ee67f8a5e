/*
 * Maps SDL key codes to the layer's 16-bit virtual key codes, and SDL modifier masks to the
 * layer's modifier bits. VirtualKeyOf tries the contiguous ranges first (letters, digits, function
 * keys, keypad digits), then searches the table, then falls back to the key's physical scancode. A
 * result of 0 makes SdlBackend::TranslateKey drop the event, and ModifiersOf fills the modifiers
 * of key, text and mouse events.
 */
#include "platform/sdl/keys.h"

#include "platform/user/backend.h"
#include "platform/windows.h"

namespace platform::sdl {

namespace {

// Codes the layer's own headers do not name, as the 16-bit platform numbers them.
constexpr WORD kPause = 0x13, kCapital = 0x14, kSnapshot = 0x2C, kLeftWin = 0x5B, kRightWin = 0x5C,
               kApps = 0x5D, kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D,
               kDecimal = 0x6E, kDivide = 0x6F, kNumLock = 0x90, kScroll = 0x91;

// The table is searched linearly and the first match wins. Several SDL keys share one code
// (Return, keypad Enter and Return2 all give VK_RETURN), so the mapping cannot be reversed.
struct KeyPair {
    SDL_Keycode key;
    WORD virtualKey;
};

constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, kPause},
    {SDLK_CAPSLOCK, kCapital},
    {SDLK_PRINTSCREEN, kSnapshot},
    {SDLK_LGUI, kLeftWin},
    {SDLK_RGUI, kRightWin},
    {SDLK_APPLICATION, kApps},
    {SDLK_KP_MULTIPLY, kMultiply},
    {SDLK_KP_PLUS, kAdd},
    {SDLK_KP_MINUS, kSubtract},
    {SDLK_KP_PERIOD, kDecimal},
    {SDLK_KP_DIVIDE, kDivide},
    {SDLK_NUMLOCKCLEAR, kNumLock},
    {SDLK_SCROLLLOCK, kScroll},
    // The punctuation keys of a US keyboard.
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

} // namespace

// The range checks rely on SDL numbering these keys consecutively: SDLK_c gives 'A' + 2 = 'C'. The
// scancode fallback is reached only when the keycode is in no range and not in the table.
WORD VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WORD>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WORD>('0' + (key - SDLK_0));
    // Only F1 to F12 form this range, so keys past F12 are not translated here.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<WORD>(VK_F1 + (key - SDLK_F1));
    // SDL numbers keypad 1 to 9 consecutively, with keypad 0 outside that run, so 0 is handled
    // separately. For example, keypad 5 gives kNumpad0 + 1 + 4 = kNumpad0 + 5.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<WORD>(kNumpad0 + 1 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return kNumpad0;
    for (const KeyPair &pair : kKeys)
        if (pair.key == key) return pair.virtualKey;
    // A layout whose letter and digit keys make no Latin characters: the key's place decides,
    // so that Ctrl+C still copies.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<WORD>('A' + (scancode - SDL_SCANCODE_A));
    // In SDL's scancode order, 1 to 9 come first and 0 follows them, hence the separate check
    // below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<WORD>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

// KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover both the left and right keys. Any other SDL
// modifier (GUI, Caps Lock, Num Lock) is dropped.
BYTE ModifiersOf(Uint16 sdlModifiers) {
    BYTE modifiers = 0;
    if (sdlModifiers & KMOD_SHIFT) modifiers |= kModShift;
    if (sdlModifiers & KMOD_CTRL) modifiers |= kModControl;
    if (sdlModifiers & KMOD_ALT) modifiers |= kModAlt;
    return modifiers;
}

} // namespace platform::sdl
