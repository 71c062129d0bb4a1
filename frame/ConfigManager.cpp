// Loading the English and Chinese string tables (ConfigManager.h).
#include "frame/ConfigManager.h"

void ConfigManager::LoadConfig() {
    ConstStringData = LoadConfig<ConstStringDataConfig, ::ConstStringData>();
    ConstStringDataCN = LoadConfig<ConstStringDataCNConfig, ::ConstStringDataCN>();
}
