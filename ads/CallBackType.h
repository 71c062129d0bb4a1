// CallBackType: what happened to a full-screen ad, and its names.
#pragma once

// What happened to a full-screen ad, as the ad manager's callbacks are told.
enum class CallBackType { Show = 0, Complete = 1, Dismiss = 2, Failed = 3, Loaded = 4 };

constexpr const char* CallBackTypeName(CallBackType type) {
    switch (type) {
        case CallBackType::Show:
            return "Show";
        case CallBackType::Complete:
            return "Complete";
        case CallBackType::Dismiss:
            return "Dismiss";
        case CallBackType::Failed:
            return "Failed";
        case CallBackType::Loaded:
            return "Loaded";
    }
    return "";
}
