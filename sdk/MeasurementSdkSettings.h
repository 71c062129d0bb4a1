// How the simulated attribution SDK answers: its settings, their file and their override.
#pragma once

#include <optional>
#include <string>

namespace host {
class Json;
}

namespace sdk {

// How our simulated attribution SDK answers, since it asks no server: the file
// Config/MeasurementSdk.json (docs/measurement-sdk.md), with any override on top.
struct MeasurementSdkSettings {
    bool sessionSucceeds = true;
    bool eventSucceeds = true;
    // A deferred deep link to report after a tracked session; none: no such report.
    std::optional<std::string> deepLink;
    // Seconds on the game clock from a session start or a tracked event to its report.
    float reportDelay = 0.5f;
};

// The settings of the running host. The file is read on first use; a fault in it is one error
// line naming the file and the field, and the defaults stay.
const MeasurementSdkSettings& MeasurementSettings();

// Replaces the named fields (the file's keys) for the rest of this host's run, for tests and
// the runner: reports delivered from then on succeed or fail by them, and those scheduled from
// then on take their delay. A fault is one error line, and nothing is changed.
void OverrideMeasurementSettings(const host::Json& values);

// Reads `doc` (the file's keys, each optional) over `settings`. False with `error` as
// "field: what is wrong" at the first fault, `settings` then unchanged.
bool ReadMeasurementSettings(const host::Json& doc, MeasurementSdkSettings& settings,
                             std::string& error);

}  // namespace sdk
