// Offscreen screenshots for the headless runner, drawn as the desktop window draws them.
#pragma once

#include <filesystem>
#include <string>

#include "host/scene/DrawList.h"

// Draws one frame's draw list through the desktop renderer on SDL's offscreen video driver and
// writes it as a PNG: the headless runner's screenshots look exactly like the window.
bool WriteOffscreenScreenshot(const host::DrawList& list, int width, int height,
                              const std::filesystem::path& file, std::string& error);

// Lays texts out with the fonts the screenshot is drawn with, as the desktop window does, so
// that lines wrap where the picture shows them. Without SDL it does nothing.
void MeasureTextsForScreenshots();
