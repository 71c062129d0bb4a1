#pragma once

#include <filesystem>
#include <string>

namespace host {

// The languages a platform can report; the game only tells Chinese ones from the rest.
enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Other
};

const char* SystemLanguageName(SystemLanguage language);
// "English", "ChineseSimplified"...; Unknown for anything else.
SystemLanguage SystemLanguageFromName(const std::string& name);

// What the host needs from the machine it runs on. A backend (headless, desktop, web) implements
// this and nothing else; the host never reaches the machine in any other way.
class Platform {
  public:
    virtual ~Platform() = default;

    // "Headless", "Desktop", "Web": the running platform's name.
    virtual std::string Name() const = 0;
    virtual SystemLanguage Language() const = 0;
    // Where the preference file and other player files live.
    virtual std::filesystem::path DataFolder() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace host
