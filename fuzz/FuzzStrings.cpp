// A string table from arbitrary bytes, read as the game reads its English and Chinese tables:
// every row it keeps must be found again by its key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/ConfigManager.h"
#include "fuzz/FuzzGame.h"

namespace {

template <class Table>
void CheckRows(Table& table) {
    for (const auto& row : table.GetDataList()) {
        if (!table.GetData(row->Key())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame::Get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConfigManager& manager = ConfigManager::Instance();
    CheckRows(*manager.LoadConfig<ConstStringDataConfig, ConstStringData>(&text, "fuzz.json"));
    CheckRows(*manager.LoadConfig<ConstStringDataCNConfig, ConstStringDataCN>(&text, "fuzz.json"));
    return 0;
}
