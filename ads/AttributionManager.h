// AttributionManager: starts the attribution SDK and logs its reports.
#pragma once

#include <map>
#include <string>

#include "ads/MeasurementSettings.h"
#include "frame/MonoSingleton.h"
#include "sdk/AttributionTypes.h"

// Starts the attribution SDK and writes every report it receives to the host log. The game
// itself tracks no events; the upload operations are there for a build that adds event tokens.
class AttributionManager : public MonoSingleton<AttributionManager> {
  public:
    std::string apptoken = kAttributionAppToken;
    sdk::AttributionEnvironment environment = kAttributionEnvironment;

    void Initialize();

    void UploadSimpleEvent(const std::string& eventToken);
    // Every pair of `data` goes with the event as a callback parameter.
    void UploadCallbackEvent(const std::string& eventToken,
                             const std::map<std::string, std::string>& data);
    // The same with partner parameters.
    void UploadPartnerEvent(const std::string& eventToken,
                            const std::map<std::string, std::string>& data);

    // The SDK's callbacks: each writes its report to the host log, a line per present field.
    void AttributionChangedDelegate(const sdk::AttributionInfo& attribution);
    void EventSuccessDelegate(const sdk::EventSuccessReport& report);
    void EventFailureDelegate(const sdk::EventFailureReport& report);
    void SessionSuccessDelegate(const sdk::SessionSuccessReport& report);
    void SessionFailureDelegate(const sdk::SessionFailureReport& report);
    void DeferredDeeplinkDelegate(const sdk::ReportText& deeplink);
    void LogDelegate(const std::string& message);

  protected:
    // The SDK's callbacks point here: they go with this component.
    void OnDestroyed() override;

  private:
    void Track(const std::string& eventToken, const std::map<std::string, std::string>& data,
               bool partner);
    void Write(const std::string& line) const;
    void Write(const char* label, const sdk::ReportText& value) const;
    void Write(const char* label, const std::optional<host::Json>& json) const;
};
