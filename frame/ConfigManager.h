// ConfigManager: the configuration tables, loaded once at start-up.
#pragma once

#include <memory>
#include <string>

#include "frame/ConfigBase.h"
#include "frame/Singleton.h"

// The configuration tables, loaded once at start-up: the English and the Chinese string tables.
//
// A table is stored as "Config/<row class>.json": a JSON array of rows, each an object with the
// row's members ({"ID": 17, "Content": "Leave the game?"}). A missing or unreadable table gives
// an error line naming the file and an empty table, so every lookup answers nothing.
class ConfigManager : public Singleton<ConfigManager> {
  public:
    std::shared_ptr<ConstStringDataConfig> ConstStringData;
    std::shared_ptr<ConstStringDataCNConfig> ConstStringDataCN;

    void LoadConfig();

    // Reads the table of rows F from "Config/" + F's class name, straight from the host loader.
    template <class T, class F>
    std::shared_ptr<T> LoadConfig();
    // The same from text already at hand; `source` names it in error lines.
    template <class T, class F>
    std::shared_ptr<T> LoadConfig(const std::string* text, const std::string& source);
};

#include "host/core/TypeName.h"

template <class T, class F>
std::shared_ptr<T> ConfigManager::LoadConfig() {
    const std::string path = std::string("Config/") + host::SimpleTypeName<F>();
    auto asset = std::dynamic_pointer_cast<const host::TextAsset>(
        host::Host::Current().Resources().Load(path, host::AssetKind::TextAsset));
    return LoadConfig<T, F>(asset ? &asset->Text() : nullptr, path + ".json");
}

template <class T, class F>
std::shared_ptr<T> ConfigManager::LoadConfig(const std::string* text, const std::string& source) {
    auto table = std::make_shared<T>();
    host::Log& log = host::Host::Current().GetLog();
    if (!text) {
        log.Error("Configuration table " + source + " is missing; its strings will be empty");
        return table;
    }
    std::string error;
    const auto doc = host::Json::Parse(*text, &error);
    if (!doc || !doc->IsArray()) {
        log.Error("Configuration table " + source + " is unreadable (" +
                  (doc ? std::string("not a list of rows") : error) +
                  "); its strings will be empty");
        return table;
    }
    for (std::size_t i = 0; i < doc->Size(); ++i) {
        auto row = std::make_shared<F>();
        if (!doc->At(i).IsObject() || !row->ReadMembers(doc->At(i), error)) {
            if (!doc->At(i).IsObject()) error = "not an object";
            log.Error("Configuration table " + source + ", row " + std::to_string(i) + ": " +
                      error + "; row skipped");
            continue;
        }
        table->AddData(row);
    }
    table->DeserializeDataMember();
    return table;
}
