// EffectXiaoChuLine: the light streaks across a cleared line.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/DrawList.h"
#include "host/scene/Node.h"
#include "host/widgets/ImageWidget.h"

// The light streak across a cleared line: one or more parallel streaks, each a bright body
// ("LineRect"), a glow in the line's colour around it ("HaloRect") and a head ("trail") racing
// ahead, all growing along +x from the effect's origin. The caller turns and places the effect.
class EffectXiaoChuLine : public host::Component {
  public:
    // Template fields: the asset's own streak.
    host::Node* trail = nullptr;
    host::Node* LineRect = nullptr;
    host::Node* HaloRect = nullptr;
    host::ImageWidget* HaloImage = nullptr;

    // Every streak, the asset's own first.
    std::vector<host::Node*> LineRects;
    std::vector<host::Node*> HaloRects;
    std::vector<host::ImageWidget*> HaloImages;
    std::vector<host::Node*> Trails;

    // More streaks than this would reach far past the screen's edges (and a combo taken from a
    // damaged save could ask for billions of copies).
    static constexpr int kMaxStreaks = 64;

    // `count` streaks (at least one, at most kMaxStreaks), 26 units apart and centred on the
    // effect's axis, each starting from nothing; the extra ones are copies of the first. Copies
    // an earlier call made are used again (those past the count are parked), so a pooled effect
    // makes each copy once.
    void CreatEffectLine(int count);
    // The streaks made so far, in use or parked: a CreatEffectLine up to this many makes none.
    int Made() const { return static_cast<int>(copies_.size()) + 1; }
    // The first streak back to nothing: no length, its head at the origin, full height.
    void InitCom();
    // Puts streak `index` at height `y`, at full height.
    void SetIndexPos(int index, float y);
    // The streaks grow to `with` units in `time` seconds, glowing in `color`, then flatten out.
    void PlayAnimation(float with, host::Color color, float time, int count);

  protected:
    void OnDestroyed() override;

  private:
    // A copy of the first streak, by node ids: parked copies are outside the tree.
    struct Copy {
        uint64_t trail = 0, glow = 0, body = 0;
        host::ImageWidget* glowImage = nullptr;
    };

    host::ImageWidget* GlowImageOf(host::Node& glowCopy) const;
    Copy MakeCopy();
    // A copy made earlier put back to what a new one would be, its nodes first moved back under
    // the effect (`reattach`, for a parked copy) after those in use.
    void Restore(const Copy& copy, bool reattach);

    std::vector<Copy> copies_;  // the first `inUse_` are in the tree, in order
    std::size_t inUse_ = 0;
};
