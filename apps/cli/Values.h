// Checked readers for command-line and script values, and the limits a run may ask for.
#pragma once
// Checked readers for the values command lines and input scripts write: numbers, seeds, screen
// sizes and languages. Each refuses what it cannot hold rather than cutting it.

#include <cstdint>
#include <string>

#include "host/core/Platform.h"

namespace cli {

// What one run may ask for: a run of frames (46 hours of game at 60 a second), a wait of game
// time (a day) and a screen side, so that no input keeps a program going for good.
constexpr long long kMaxFrames = 10'000'000;
constexpr float kMaxSeconds = 86'400;
constexpr long long kMaxScreenSide = 8192;

// A whole number from 0 to the largest long long, digits only.
bool ParseCount(const std::string& text, long long& out);
// A finite number.
bool ParseFloat(const std::string& text, float& out);
// A seed: a whole number from 0 to 2^64 - 1, digits only.
bool ParseSeed(const std::string& text, uint64_t& out);
// "WxH", each side from 1 to kMaxScreenSide.
bool ParseScreenSize(const std::string& text, int& width, int& height);
// A language by its name (host::SystemLanguageName), "Unknown" included.
bool ParseLanguage(const std::string& text, host::SystemLanguage& out);
// The names ParseLanguage takes, for messages.
const char* LanguageNames();

}  // namespace cli
