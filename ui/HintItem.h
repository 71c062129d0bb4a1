// HintItem: one hint of the hint stack.
#pragma once

#include <memory>
#include <string>

#include "host/core/Callback.h"
#include "host/scene/Component.h"
#include "host/widgets/TextWidget.h"
#include "host/widgets/VerticalList.h"

// One hint of the hint stack: it pops in, stays MAX_DISPLAY_TIME on the host clock (checked at
// the host's fixed step), pops out, and is then handed back for reuse.
class HintItem : public host::Component {
  public:
    static constexpr float MAX_DISPLAY_TIME = 3.0f;

    void BindCom();
    void SetInfo(const std::string& info, const host::Callback<HintItem*>& callback);
    void StartAnimation();
    void EndAnimation(const host::Callback<HintItem*>& callback);
    bool IsUsed() const { return isUsed; }

  protected:
    void OnFixedStep() override;
    std::unique_ptr<host::Component> CloneSettings() const override;

  private:
    bool isUsed = false;
    float currentTime = 0;
    host::TextWidget* Txt_info = nullptr;
    host::LayoutSize* layout = nullptr;
    host::Callback<HintItem*> hideCallBack;
};
