// The frame-rate overlay: counting frames over half-second intervals (FPS.h).
#include "frame/FPS.h"

#include "frame/DebugLabel.h"
#include "host/data/NumberText.h"
#include "host/runtime/Host.h"
#include "host/widgets/TextWidget.h"

namespace {
constexpr float kTimeScale = 1;  // the host's game time runs at the real pace
}

void FPS::OnFirstFrame() {
    _label = MakeDebugLabel(GetHost(), "FPS", {0, 1}, {110, 28});
}

void FPS::OnFrame() {
    const float dt = GetHost().GetClock().DeltaTime();
    if (dt <= 0) return;
    _accumulated += kTimeScale / dt;
    _elapsed += dt;
    ++_frames;
    if (_elapsed < kInterval) return;
    _average = _accumulated / static_cast<float>(_frames);
    _accumulated = _elapsed = 0;
    _frames = 0;
    if (host::TextWidget* text = _label ? DebugLabelText(*_label) : nullptr) {
        text->SetText("FPS: " + host::FormatFixed(static_cast<double>(_average), 1));
    }
}

void FPS::OnDestroyed() {
    if (_label) _label->Destroy();
    _label = nullptr;
}
