// ScoreEffectItem: the "+N" that pops up where rings were cleared and flies to the score.
#pragma once

#include "host/core/Callback.h"
#include "host/core/Vec2.h"
#include "host/scene/Component.h"
#include "host/widgets/TextWidget.h"

// The "+N" that pops up where rings were cleared and flies to the score.
class ScoreEffectItem : public host::Component {
  public:
    host::TextWidget* ScoreText = nullptr;  // template field; else the child "ScoreEffectItem"

    void InitCom();
    // Shows "+score" and pops it up to twice its size.
    void SetScore(int score);
    void PlayScale();
    void PlayScaleToOne();
    // Rises to 100 units up its anchors in `time` seconds.
    void PlayScaleMove(float time);
    // Back to full size, a quick glide to `endPos` (world) while it fades out, a shrink to
    // nothing, then `callBack`.
    void moveAni(host::Vec2 endPos, const host::Callback<>& callBack);
};
