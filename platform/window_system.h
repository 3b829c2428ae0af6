// What the X server itself says of and does to the game's window, where SDL's
// answer is only what it asked for. Only the window service includes it.
// Each call answers false (and does nothing) on any other window system.
#pragma once

#include <SDL.h>

// The size the window really has.
bool window_system_size(SDL_Window* window, int* width, int* height);
// Puts the window at `place` (its inside, on the root) at once, past SDL,
// which keeps a full-screen window's size to itself.
bool window_system_place(SDL_Window* window, const SDL_Rect& place);
// Takes the window off the screen and returns once the server has done so.
bool window_system_hide(SDL_Window* window);
// Asks the server (when `ask`) to put the window on the screen, then waits
// at most `patience_ms` for it to be there: 1 once it is, 0 while it is not,
// -1 on any other window system.
int window_system_map(SDL_Window* window, bool ask, int patience_ms);
