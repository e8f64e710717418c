// The host's keys as Windows virtual keys.
#pragma once

#include <windef.h>

#include <SDL_keycode.h>

namespace platform::presenter {

// The virtual key of a host key, or 0 for a key the system has no use for.
UINT VirtualKeyOf(SDL_Keycode key);
// Whether the host's layout gives the key a character of its own (a text
// event follows its press), as opposed to control keys whose characters the
// window manager's TranslateMessage makes (Enter, Tab, Escape, Backspace).
bool KeyTypesText(SDL_Keycode key);

}  // namespace platform::presenter
