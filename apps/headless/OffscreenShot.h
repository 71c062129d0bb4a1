// Offscreen screenshots for the headless runner, drawn as the desktop window draws them.
#pragma once

#include <filesystem>
#include <string>

#include "host/scene/DrawList.h"

// Draws one frame's draw list through the desktop renderer on SDL's offscreen video driver and
// writes it as a PNG: the headless runner's screenshots look exactly like the window. The
// renderer is in a module loaded on the first call (or MeasureTextsForScreenshots').
bool WriteOffscreenScreenshot(const host::DrawList& list, int width, int height,
                              const std::filesystem::path& file, std::string& error);

// Lays texts out with the fonts the screenshot is drawn with, as the desktop window does, so
// that lines wrap where the picture shows them. When the module does not load (a build without
// SDL) the texts' sizes stay estimated, and standard error says why.
void MeasureTextsForScreenshots();
