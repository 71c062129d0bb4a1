// The ad layer's trace in the host's log.
#pragma once

#include <string>

// The ad layer's trace in the host's log. The lines carry their "QV_AdsSDK" prefix themselves.
void AdsInfo(const std::string& line);
void AdsWarning(const std::string& line);

// How the trace writes values: "True" / "False", and numbers in their shortest form (5, 0.1).
std::string AdsText(bool value);
std::string AdsNumber(float value);
