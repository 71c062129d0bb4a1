// StartDebugLog: the diagnostics for a developer's run.
#pragma once

// Switches the diagnostics on for a developer's run (the desktop's and the runner's
// --debug-log): the overlay and the log file, with the frame-rate and memory boxes under "Main".
// Call it once the game's scene is built.
void StartDebugLog();
