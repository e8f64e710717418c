#include "keys.h"

#include <winuser.h>

#include <utility>

namespace platform::presenter {

namespace {

constexpr std::pair<SDL_Keycode, UINT> kNamedKeys[] = {
    {SDLK_RETURN, VK_RETURN},      {SDLK_KP_ENTER, VK_RETURN},    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},     {SDLK_TAB, VK_TAB},            {SDLK_SPACE, VK_SPACE},
    {SDLK_UP, VK_UP},              {SDLK_DOWN, VK_DOWN},          {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},        {SDLK_HOME, VK_HOME},          {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},       {SDLK_PAGEDOWN, VK_NEXT},      {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},      {SDLK_LSHIFT, VK_SHIFT},       {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},      {SDLK_RCTRL, VK_CONTROL},      {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},          {SDLK_CAPSLOCK, VK_CAPITAL},   {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},        {SDLK_KP_MINUS, VK_SUBTRACT},  {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    // The punctuation keys of the US layout, under the OEM codes Windows gives them.
    {SDLK_SEMICOLON, 0xBA},        {SDLK_EQUALS, 0xBB},           {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},            {SDLK_PERIOD, 0xBE},           {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},        {SDLK_LEFTBRACKET, 0xDB},      {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},     {SDLK_QUOTE, 0xDE},
};

}  // namespace

UINT VirtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<UINT>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0)
        return VK_NUMPAD0;
    for (auto [sdl, vk] : kNamedKeys)
        if (sdl == key)
            return vk;
    return 0;
}

bool KeyTypesText(SDL_Keycode key)
{
    if (key >= ' ' && key < 0x7F)
        return true;  // the keycodes of printable keys are their characters
    if ((key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD || key == SDLK_KP_MULTIPLY ||
        key == SDLK_KP_PLUS || key == SDLK_KP_MINUS || key == SDLK_KP_DIVIDE)
        return true;
    return false;
}

}  // namespace platform::presenter
