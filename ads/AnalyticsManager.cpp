// Starting the analytics SDK with automatic session handling (AnalyticsManager.h).
#include "ads/AnalyticsManager.h"

#include "sdk/AnalyticsSdk.h"

void AnalyticsManager::Initialize() {
    // Session handling stays automatic: the SDK starts a session now and on every resume and
    // ends it on every pause. Manual handling would need the game to start and end sessions,
    // which it never does, so no session would ever be recorded.
    sdk::Analytics().Initialize();
}
