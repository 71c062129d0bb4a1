#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/Platform.h"

namespace platform {

// The platform without a screen: it answers with what it was set up with and records what the
// game asked of the machine, for tests and scripted runs.
class HeadlessPlatform : public host::Platform {
  public:
    struct Settings {
        host::SystemLanguage language = host::SystemLanguage::English;
        std::filesystem::path dataFolder;  // empty: preferences stay in memory
    };

    explicit HeadlessPlatform(Settings settings) : settings_(std::move(settings)) {}
    HeadlessPlatform() : HeadlessPlatform(Settings{}) {}

    std::string Name() const override { return "Headless"; }
    host::SystemLanguage Language() const override { return settings_.language; }
    std::filesystem::path DataFolder() const override { return settings_.dataFolder; }
    void OpenUrl(const std::string& url) override { openedUrls_.push_back(url); }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  private:
    Settings settings_;
    std::vector<std::string> openedUrls_;
};

}  // namespace platform
