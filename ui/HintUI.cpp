// The hint stack: showing a hint, pushing out the oldest, reusing items (HintUI.h).
#include "ui/HintUI.h"

#include <algorithm>

#include "frame/MessageID.h"
#include "host/runtime/Host.h"
#include "host/scene/NodeClone.h"

// Turns show-hint messages into items on screen and keeps those items in two lists: the visible
// ones, oldest first, and the ones waiting for reuse. ShowHint makes room, takes an item from the
// pool or clones the template, and gives it a callback to RecoveryItem, which moves it from the
// first list to the second.
void HintUI::OnInitialize(host::Node* uiRoot) {
    HintUIBase::OnInitialize(uiRoot);
    // The template item is only copied, never shown itself.
    if (Gobj_HintItem) Gobj_HintItem->SetActive(false);
}

std::optional<std::vector<uint32_t>> HintUI::NotificationRegister() {
    return std::vector<uint32_t>{MessageID::UI_GAME_SHOW_HINT};
}

void HintUI::NotificationHandle(uint32_t msgID, const host::Payload& content) {
    if (msgID != MessageID::UI_GAME_SHOW_HINT) return;
    if (const auto* info = host::PayloadAt<std::string>(content, 0)) {
        ShowHint(*info);
    } else {
        host::Host::Current().GetLog().Warning("HintUI: the message carries no text", "Zuq");
    }
}

void HintUI::ShowHint(const std::string& info) {
    // With a maximum of 5, the sixth hint finds five items, 5 > 4 holds, and the front one leaves
    // the list before the new one joins it.
    if (static_cast<int>(_hintItems.size()) > MAX_HINT_COUNT - 1) {
        HintItem* oldest = _hintItems.front();
        _hintItems.erase(_hintItems.begin());
        // One already leaving comes back to the pool by itself.
        if (oldest->IsUsed())
            oldest->EndAnimation(host::Callback<HintItem*>::Bind(this, &HintUI::RecoveryItem));
    }
    HintItem* item = TakeItem();
    if (!item) return;
    item->GetNode().SetScale({0, 0});
    item->SetInfo(info, host::Callback<HintItem*>::Bind(this, &HintUI::RecoveryItem));
    item->GetNode().SetActive(true);
    _hintItems.push_back(item);
}

void HintUI::RecoveryItem(HintItem* item) {
    // An item pushed out by ShowHint has already left the visible list, so not finding it here is
    // normal.
    auto it = std::find(_hintItems.begin(), _hintItems.end(), item);
    if (it != _hintItems.end()) _hintItems.erase(it);
    // Keeps an item reported twice from being pooled twice, which would hand one node to two
    // hints.
    if (std::find(_recoveryItems.begin(), _recoveryItems.end(), item) == _recoveryItems.end())
        _recoveryItems.push_back(item);
}

HintItem* HintUI::TakeItem() {
    if (!_recoveryItems.empty()) {
        HintItem* item = _recoveryItems.front();
        _recoveryItems.pop_front();
        // A reused node still has its old place among its siblings; moving it last puts it after
        // the hints already showing.
        item->GetNode().SetAsLastSibling();
        return item;
    }
    if (!Gobj_HintItem || !Gobj_Content) return nullptr;
    host::Node* copy = host::CloneNode(*Gobj_HintItem, *Gobj_Content);
    copy->SetLocalPosition({0, 0});
    copy->SetRotation(0);
    copy->SetScale({1, 1});
    auto* item = copy->GetComponent<HintItem>();
    // A template without a HintItem component still works, because the copy is then given one.
    return item ? item : &copy->AddComponent<HintItem>();
}
