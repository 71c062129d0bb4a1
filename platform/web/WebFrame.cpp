// Encoding a frame's draw list as words for the page, and sending pictures once (WebFrame.h).
#include "platform/web/WebFrame.h"

#include <cstring>

#include "host/assets/Asset.h"
#include "platform/web/WebImports.h"

namespace platform {

namespace {
// Flattens a draw list into one array of 32-bit words: a header, then a fixed-size record per
// item, with floats stored as raw bits and strings as an address and a byte length. Encode refills
// the same array on each call and uploads a picture through ImageId before returning the words
// that name it. Text and font bytes are not copied, so the draw list must stay alive and unchanged
// while the words are read, and the returned pointer holds only until the next Encode.
uint32_t Address(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}
}  // namespace

// Copies the bits instead of converting the value, so 1.0f is stored as 0x3F800000 and not as 1.
void WebFrame::PutFloat(std::size_t at, float value) {
    std::memcpy(&words_[at], &value, sizeof value);
}

uint32_t WebFrame::ImageId(const host::ImageAsset& sprite) {
    std::shared_ptr<const host::Image> pixels = sprite.SharedPixels();
    // Id 0 means no picture, which is why real ids start at 1.
    if (!pixels || !pixels->Valid()) return 0;
    auto it = sent_.find(pixels.get());
    if (it != sent_.end()) return it->second.second;
    // Entries are never removed, so the size plus one is always an unused id: 1 for the first
    // picture, 2 for the second.
    const uint32_t id = static_cast<uint32_t>(sent_.size()) + 1;
    concentric_upload_image(static_cast<int>(id), pixels->rgba.data(), pixels->width,
                            pixels->height);
    sent_.emplace(pixels.get(), std::make_pair(pixels, id));
    return id;
}

const uint32_t* WebFrame::Encode(const host::DrawList& list, int screenWidth, int screenHeight) {
    // Zeroing everything leaves words 1 to 9 at 0 without a glitch, and clears the tail words an
    // item does not fill. Two items take 12 + 2 * 26 = 64 words, the second starting at word 38.
    words_.assign(kHeaderWords + kItemWords * list.items.size(), 0);
    words_[0] = static_cast<uint32_t>(list.items.size());
    if (list.glitch) {
        words_[1] = 1;
        for (int i = 0; i < 4; ++i) {
            PutFloat(2 + i, list.glitch->scanLineJitter[static_cast<std::size_t>(i)]);
            PutFloat(6 + i, list.glitch->colorDrift[static_cast<std::size_t>(i)]);
        }
    }
    words_[10] = static_cast<uint32_t>(screenWidth);
    words_[11] = static_cast<uint32_t>(screenHeight);
    std::size_t at = kHeaderWords;
    for (const host::DrawItem& item : list.items) {
        const bool text = item.kind == host::DrawItem::Kind::Text;
        words_[at] = text ? 1 : 0;
        words_[at + 1] = item.clipped ? 1 : 0;
        const host::Affine2& m = item.transform;
        const float floats[] = {m.a,
                                m.b,
                                m.c,
                                m.d,
                                m.tx,
                                m.ty,
                                item.rect.min.x,
                                item.rect.min.y,
                                item.rect.max.x,
                                item.rect.max.y,
                                item.color.r,
                                item.color.g,
                                item.color.b,
                                item.color.a,
                                item.clip.min.x,
                                item.clip.min.y,
                                item.clip.max.x,
                                item.clip.max.y};
        // These 18 floats fill words 2 to 19 of the item, so both branches below start at word 20.
        for (std::size_t i = 0; i < std::size(floats); ++i) PutFloat(at + 2 + i, floats[i]);
        if (text) {
            words_[at + 20] = Address(item.text.data());
            words_[at + 21] = static_cast<uint32_t>(item.text.size());
            PutFloat(at + 22, item.fontSize);
            words_[at + 23] = Address(item.font.data());
            words_[at + 24] = static_cast<uint32_t>(item.font.size());
        } else {
            words_[at + 20] = item.sprite ? ImageId(*item.sprite) : 0;
            PutFloat(at + 21, item.fillAmount);
        }
        at += kItemWords;
    }
    return words_.data();
}

}  // namespace platform
