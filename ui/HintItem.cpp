// One hint's text, its pop in and out on the host clock, and its hand-back (HintItem.h).
#include "ui/HintItem.h"

#include "host/runtime/Host.h"
#include "host/scene/Node.h"

namespace {
host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}
float Now() {
    return host::Host::Current().GetClock().Time();
}
}  // namespace

void HintItem::BindCom() {
    host::Node* info = GetNode().FindChild("info");
    Txt_info = info ? info->GetComponent<host::TextWidget>() : nullptr;
    if (!Txt_info) host::Host::Current().GetLog().Error("HintItem: no text on the child \"info\"");
    layout = GetNode().GetComponent<host::LayoutSize>();
    // Without one the list would size the hint by its own rectangle.
    if (!layout) layout = &GetNode().AddComponent<host::LayoutSize>();
}

void HintItem::SetInfo(const std::string& info, const host::Callback<HintItem*>& callback) {
    if (!layout) BindCom();
    hideCallBack = callback;
    if (Txt_info) {
        Txt_info->SetText(info);
        // The text's rectangle grows with its lines, and the hint with it.
        host::Node& text = Txt_info->GetNode();
        text.SetSizeDelta({text.SizeDelta().x, Txt_info->PreferredHeight()});
        // Leaves 10 units beyond the text: a preferred height of 40 makes the hint 50 high.
        layout->preferredHeight = text.SizeDelta().y + 10;
    }
    currentTime = Now();
    isUsed = true;
    StartAnimation();
}

void HintItem::StartAnimation() {
    Tweens()
        .Animate(GetNode(), host::NodeProperty::Scale, {1, 1}, 0.6f)
        .WithEase(host::EaseKind::OutBack);
}

void HintItem::EndAnimation(const host::Callback<HintItem*>& callback) {
    // Cleared at once, or OnFixedStep would start the shrinking again on each step.
    isUsed = false;
    // A growing tween still under way would pull the scale against the shrinking one.
    Tweens().KillByTarget(&GetNode());
    Tweens()
        .Animate(GetNode(), host::NodeProperty::Scale, {0, 0}, 0.6f)
        .WithEase(host::EaseKind::InBack)
        .WhenDone([this, callback] {
            GetNode().SetActive(false);
            callback(this);
        });
}

void HintItem::OnFixedStep() {
    if (isUsed && Now() - currentTime >= MAX_DISPLAY_TIME) EndAnimation(hideCallBack);
}

std::unique_ptr<host::Component> HintItem::CloneSettings() const {
    // The clone gets no pointers from this hint, since they lead to this node's own parts; it
    // binds its own in SetInfo.
    return std::make_unique<HintItem>();
}
