// HintUI: a stack of short hints.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/HintItem.h"
#include "ui/HintUIBase.h"

// A stack of at most MAX_HINT_COUNT short hints, oldest on top; a new one past that pushes the
// oldest out early. Items that have left are kept hidden and reused. Touches go through to what
// lies under the hints.
class HintUI : public HintUIBase {
  public:
    static constexpr int MAX_HINT_COUNT = 5;
    static constexpr const char* NAME = "HintUI";

    void OnInitialize(host::Node* uiRoot) override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    void ShowHint(const std::string& info);
    void RecoveryItem(HintItem* item);

    const std::vector<HintItem*>& VisibleItems() const { return _hintItems; }
    std::size_t PooledCount() const { return _recoveryItems.size(); }

  private:
    HintItem* TakeItem();

    std::vector<HintItem*> _hintItems;
    std::deque<HintItem*> _recoveryItems;
};
