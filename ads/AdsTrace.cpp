// The ad layer's trace lines in the host's log, and how they write values (AdsTrace.h).
#include "ads/AdsTrace.h"

#include "host/data/NumberText.h"
#include "host/runtime/Host.h"

void AdsInfo(const std::string& line) {
    host::Host::Current().GetLog().Info(line);
}

void AdsWarning(const std::string& line) {
    host::Host::Current().GetLog().Warning(line);
}

std::string AdsText(bool value) {
    return value ? "True" : "False";
}

std::string AdsNumber(float value) {
    return host::FormatGeneral(static_cast<double>(value));
}
