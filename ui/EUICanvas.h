// EUICanvas: the three stacked canvases screens are shown on.
#pragma once

// The three stacked canvases, drawn back to front.
enum class EUICanvas { Bottom = 0, Middle = 1, Top = 2 };
