// ConfigBase: a configuration table of rows by id; the two string tables.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/ConfigDataBase.h"
#include "host/runtime/Host.h"

// A configuration table: rows of type T by id.
template <class T>
class ConfigBase {
  public:
    explicit ConfigBase(std::string tableName) : _tableName(std::move(tableName)) {}
    virtual ~ConfigBase() = default;

    const std::string& TableName() const { return _tableName; }

    // Adds a row of type T under its key; the first row of a key wins.
    void AddData(const std::shared_ptr<ConfigDataBase>& data) {
        // The cast gives null for a row of another type, which is then dropped without a log line.
        // With two rows of key 17, the one added first stays.
        auto row = std::dynamic_pointer_cast<T>(data);
        if (row && !m_Datas.count(row->Key())) m_Datas[row->Key()] = row;
    }

    // A miss is logged as an error and answered with null, so callers must check. The pointer
    // belongs to the table: it must not be deleted or kept beyond the table's life.
    const T* GetData(uint32_t key) const {
        auto it = m_Datas.find(key);
        if (it != m_Datas.end()) return it->second.get();
        host::Host::Current().GetLog().Error("can't find " + _tableName +
                                             " data by key = " + std::to_string(key));
        return nullptr;
    }

    // Built on the first call and kept, in ascending key order because the map is sorted. Rows
    // added later do not join it, so fill the table first.
    const std::vector<std::shared_ptr<T>>& GetDataList() {
        if (!_list) {
            _list.emplace();
            for (const auto& [key, row] : m_Datas) {
                (void)key;
                _list->push_back(row);
            }
        }
        return *_list;
    }

    void DeserializeDataMember() {
        for (auto& [key, row] : m_Datas) {
            (void)key;
            // Rows are changed in place, and the cached list shares the same objects, so it shows
            // the processed members too.
            row->DeserializeMember();
        }
    }

    std::size_t Count() const { return m_Datas.size(); }

  protected:
    std::map<uint32_t, std::shared_ptr<T>> m_Datas;
    // Empty until the first GetDataList; a table without rows still gets a list, so it is not
    // rebuilt each time.
    std::optional<std::vector<std::shared_ptr<T>>> _list;

  private:
    std::string _tableName;
};

class ConstStringDataConfig : public ConfigBase<ConstStringData> {
  public:
    ConstStringDataConfig() : ConfigBase("ConstStringDataConfig") {}
};

class ConstStringDataCNConfig : public ConfigBase<ConstStringDataCN> {
  public:
    ConstStringDataCNConfig() : ConfigBase("ConstStringDataCNConfig") {}
};
