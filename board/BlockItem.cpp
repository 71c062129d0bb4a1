// A ring stack's pictures: set, cleared, swapped with a fade, born and dying (BlockItem.h).
#include "board/BlockItem.h"

#include <memory>
#include <string>

#include "board/CommonFunction.h"
#include "frame/ResourceManager.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"

namespace {
// Null when the child or its image component is absent, so a layout without "Index3" gives a null
// the constructor skips.
host::ImageWidget* ImageAt(host::Node& node, const char* child) {
    host::Node* n = node.FindChild(child);
    return n ? n->GetComponent<host::ImageWidget>() : nullptr;
}
host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}
}  // namespace

BlockItem::BlockItem(host::Node& node)
    : Img_Index1(ImageAt(node, "Index1")),
      Img_Index2(ImageAt(node, "Index2")),
      Img_Index3(ImageAt(node, "Index3")) {
    // Slots follow the images found, in order and without gaps; two images give _maxCount 2 and
    // valid slots 0 and 1.
    for (host::ImageWidget* image : {Img_Index1, Img_Index2, Img_Index3}) {
        if (image) _coms.push_back(image);
    }
    _maxCount = static_cast<int>(_coms.size());
}

host::ImageWidget* BlockItem::Image(int slot) const {
    return slot >= 0 && slot < _maxCount ? _coms[static_cast<std::size_t>(slot)] : nullptr;
}

void BlockItem::Clear() {
    for (host::ImageWidget* image : _coms) {
        // A fade still running would go on writing alpha over the colour set next.
        Tweens().KillByTarget(image);
        image->SetColor(CommonFunction::GetColorByRingsType(RingColor::Clear));
    }
    ringsData.Clear();
    Recoverying = false;
}

void BlockItem::SetComData(const RingsData& data, float alpha) {
    Clear();
    ringsData.SetRingsData(data.Data());
    for (int i = 0; i < data.Count() && i < _maxCount; ++i) {
        host::ImageWidget* image = _coms[static_cast<std::size_t>(i)];
        const uint8_t slot = data.Data()[static_cast<std::size_t>(i)];
        // An empty slot goes fully transparent and keeps its old sprite, unseen.
        if (slot == 0) {
            image->SetColor({0, 0, 0, 0});
            continue;
        }
        image->SetColor({1, 1, 1, alpha});
        // The ring's colour is in its sprite; the tint only carries the alpha.
        const int ringColor = CommonFunction::GetColorByIndex(slot);
        // The name joins colour and slot: colour 4 in slot 1 loads "color_4_1".
        image->SetSprite(ResourceManager::Instance()->LoadSprite(
            "color_" + std::to_string(ringColor) + "_" + std::to_string(i)));
    }
}

// Recoverying stays true while the old rings fade out; the Clear inside SetComData resets it,
// before the new ones fade in.
void BlockItem::AsynSetComData(const RingsData& data) {
    Recoverying = true;
    if (ringsData.IsEqual(data)) {
        SetComData(data, 1);
        return;
    }
    // Copied because the callback runs after the fade, when the caller's data may be gone.
    const RingsData next = data;
    DoDeathAni([this, next] {
        // Alpha 0 lets DoBirthAni raise the new rings from invisible.
        SetComData(next, 0);
        DoBirthAni();
    });
}

void BlockItem::DoDeathAni(const host::Callback<>& callback) {
    // With no image there is no fade to carry the callback, so it runs at once.
    if (_coms.empty()) {
        callback();
        return;
    }
    // One completion for the whole set: the first image's fade carries it.
    for (std::size_t i = 0; i < _coms.size(); ++i) {
        auto tween = Tweens().AnimateAlpha(*_coms[i], 0, 0.4f).WithEase(host::EaseKind::InCirc);
        if (i == 0) tween.WhenDone([callback] { callback(); });
    }
}

void BlockItem::DoBirthAni() {
    for (int i = 0; i < _maxCount; ++i) {
        // Raising an empty slot's alpha would show its black tint.
        if (ringsData.Data()[static_cast<std::size_t>(i)] == 0) continue;
        Tweens()
            .AnimateAlpha(*_coms[static_cast<std::size_t>(i)], 1, 0.3f)
            .WithEase(host::EaseKind::InCirc);
    }
}
