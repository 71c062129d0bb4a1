/*
 * Checks SdlPlatform's static mapping from locale string to system language and its choice of data
 * folder, the latter by changing XDG_DATA_HOME in the process and putting it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlPlatform.h"

namespace {

using platform::SdlPlatform;

TEST(SdlPlatformTest, LocalesMapToTheLanguagesTheGameTellsApart) {
    const std::pair<const char*, host::SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", host::SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", host::SystemLanguage::ChineseTraditional},
        {"zh_HK", host::SystemLanguage::ChineseTraditional},
        {"zh", host::SystemLanguage::ChineseSimplified},
        {"en_GB.UTF-8", host::SystemLanguage::English},
        {"C", host::SystemLanguage::English},
        {"", host::SystemLanguage::English},
        {"fr_FR.UTF-8", host::SystemLanguage::Other},
        {"zu_ZA", host::SystemLanguage::Other},  // not Chinese despite the z
    };
    for (const auto& [locale, language] : cases) {
        // EXPECT lets the loop run on after a mismatch, and the streamed locale tells which row
        // failed.
        EXPECT_EQ(SdlPlatform::LanguageFromLocale(locale), language) << locale;
    }
}

TEST(SdlPlatformTest, DataFolderFollowsXdgElseHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned; from then on oldXdg
    // serves just as a was-it-set flag.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SdlPlatform::DefaultDataFolder(),
              std::filesystem::path("/tmp/xdg-test/org.concentric.game"));
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(SdlPlatform::DefaultDataFolder(),
              std::filesystem::path(home) / ".local/share/org.concentric.game");
    // Nothing to put back when the variable was unset at the start, as unsetenv has left it that
    // way.
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
