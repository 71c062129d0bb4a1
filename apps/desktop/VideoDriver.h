// FellBackToNoWindow: whether SDL runs without a window it was not asked for.
#pragma once

#include <string>

// SDL falls back to a driver with no window (offscreen, dummy) when there is no display. The
// program then runs unseen, so it stops instead, unless that driver was asked for by name in
// SDL_VIDEODRIVER (a name or a comma-separated list; `asked` may be null).
bool FellBackToNoWindow(const std::string& driver, const char* asked);
