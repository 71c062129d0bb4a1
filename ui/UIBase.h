// UIBase: the base of every screen, with its life cycle and the messages it hears.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/IObserver.h"
#include "host/core/Callback.h"
#include "host/core/Payload.h"
#include "host/scene/Node.h"
#include "persistence/EAppLanguage.h"
#include "ui/EUICanvas.h"

// The base of every screen: a plain object driving one widget tree (its root). The screen
// manager calls the life cycle; a screen that lists message ids hears them while it is shown.
class UIBase : public IObserver {
  public:
    static constexpr const char* NAME = "UIBase";

    virtual ~UIBase() = default;

    virtual EUICanvas GetUICanvas() { return EUICanvas::Middle; }
    virtual void InitializeUI(host::Node* uiRoot) { OnInitialize(uiRoot); }
    virtual void ShowUI(const host::Payload& paras) {
        DoShowAnimation();
        OnShow(paras);
    }
    virtual void CloseUI(const host::Callback<>& callback) {
        OnClose();
        DoCloseAnimation(callback);
    }
    virtual void DestoryUI() { OnDestory(); }
    virtual void ChangeLanguage(EAppLanguage language) { OnChangeLanguage(language); }
    virtual void DoShowAnimation() {}
    // Must run `callback` exactly once when the closing animation is over: the manager hides
    // the root only then.
    virtual void DoCloseAnimation(const host::Callback<>& callback) { callback(); }
    virtual void OnInitialize(host::Node* /*uiRoot*/) {}
    virtual void OnShow(const host::Payload& /*paras*/) {}
    virtual void OnClose() {}
    virtual void OnDestory() {}
    virtual void OnChangeLanguage(EAppLanguage /*language*/) {}

    void OnRegister() override {}
    void OnRemove() override {}
    std::optional<std::vector<uint32_t>> NotificationRegister() override { return std::nullopt; }
    void NotificationHandle(uint32_t /*msgID*/, const host::Payload& /*content*/) override {}
};
