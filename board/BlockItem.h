// BlockItem: the pictures of one ring stack under a node.
#pragma once

#include <vector>

#include "board/RingsData.h"
#include "host/core/Callback.h"
#include "host/scene/Node.h"

namespace host {
class ImageWidget;
}

// The pictures of one ring stack: the images "Index1", "Index2" and, where the layout has big
// rings, "Index3" under a node, with a short fade to swap them.
class BlockItem {
  public:
    explicit BlockItem(host::Node& node);

    void Clear();
    void SetComData(const RingsData& data, float alpha);
    void AsynSetComData(const RingsData& data);
    void DoDeathAni(const host::Callback<>& callback);
    void DoBirthAni();

    int MaxCount() const { return _maxCount; }
    bool Recoverying = false;
    const RingsData& Shown() const { return ringsData; }
    host::ImageWidget* Image(int slot) const;

  private:
    host::ImageWidget* Img_Index1 = nullptr;
    host::ImageWidget* Img_Index2 = nullptr;
    host::ImageWidget* Img_Index3 = nullptr;
    std::vector<host::ImageWidget*> _coms;
    int _maxCount = 0;
    RingsData ringsData{3};
};
