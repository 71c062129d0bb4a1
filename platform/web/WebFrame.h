// WebFrame: a frame's draw list written as the flat words the page's canvas script reads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "host/scene/DrawList.h"

namespace host {
struct Image;
}

namespace platform {

// Writes a frame's draw list as the flat words the page's canvas script reads (the layout is in
// platform/web/README.md), and sends each picture to the page once, the first time it is drawn.
class WebFrame {
  public:
    static constexpr int kHeaderWords = 12;
    static constexpr int kItemWords = 26;

    const uint32_t* Encode(const host::DrawList& list, int screenWidth, int screenHeight);
    const std::vector<uint32_t>& Words() const { return words_; }

  private:
    uint32_t ImageId(const host::ImageAsset& sprite);
    void PutFloat(std::size_t at, float value);

    std::vector<uint32_t> words_;
    // Each picture sent, kept alive so its address is never another picture's.
    std::map<const host::Image*, std::pair<std::shared_ptr<const host::Image>, uint32_t>> sent_;
};

}  // namespace platform
