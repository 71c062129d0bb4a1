// The rows of configuration tables: the base row and the English and Chinese strings.
#pragma once

#include <cstdint>
#include <string>

#include "host/data/Json.h"

// One row of a configuration table.
class ConfigDataBase {
  public:
    virtual ~ConfigDataBase() = default;
    virtual uint32_t Key() const { return 0; }
    // Post-processing once the whole table is read.
    virtual void DeserializeMember() {}
    // Reads the row's members from its stored form; false with `error` set when they do not fit.
    virtual bool ReadMembers(const host::Json& row, std::string& error) = 0;
};

// A row holding one localised string.
class StringRow : public ConfigDataBase {
  public:
    uint32_t ID = 0;
    std::string Content;

    uint32_t Key() const override { return ID; }
    void DeserializeMember() override;
    bool ReadMembers(const host::Json& row, std::string& error) override;
};

// An English string.
class ConstStringData : public StringRow {};
// A Chinese string.
class ConstStringDataCN : public StringRow {};
