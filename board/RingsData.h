// RingsData: a ring stack, one palette index per slot.
#pragma once

#include <cstdint>
#include <vector>

// A ring stack: one byte per slot (0 small, 1 middle, 2 big); 0 is empty, 1 to 8 a palette index.
class RingsData {
  public:
    explicit RingsData(int count = 3);

    const std::vector<uint8_t>& Data() const { return _data; }
    int Count() const { return static_cast<int>(_data.size()); }

    void Clear();
    bool IsNull() const;
    // Copies as much of `data` as fits; slots it does not reach keep their values.
    void SetRingsData(const std::vector<uint8_t>& data);
    void InsertData(int index, uint8_t value);
    bool IsEqual(const RingsData& other) const;

  private:
    std::vector<uint8_t> _data;
};
