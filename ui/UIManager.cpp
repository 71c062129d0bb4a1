// The screen manager: making, showing, closing and destroying screens by name; the glitch.
#include "ui/UIManager.h"

#include <algorithm>

#include "effects/ScreenWave.h"
#include "frame/MessageCenter.h"
#include "frame/ResourceManager.h"
#include "host/runtime/Host.h"
#include "host/scene/Template.h"
#include "ui/UIManager_GetUIClass.h"

namespace {
// Takes screens by name through making, showing, closing and destroying. _openedView owns the
// screen objects, _mViewDic points at their roots in the scene, and _showingView lists the names
// shown, including those still playing a closing animation. ShowGameUI makes what is needed and
// ends in ShowSteps; CloseGameUI starts a closing, and Closed finishes it when the screen runs its
// callback. Initialize must come before the first show, since without a container no root is
// loaded.
constexpr const char* kTag = "Zuq";
host::Log& Log() {
    return host::Host::Current().GetLog();
}
}  // namespace

UIManager::UIManager() : _getUIClass(std::make_unique<UIManager_GetUIClass>()) {}
// Defined here because the header only declares UIManager_GetUIClass, and unique_ptr needs the
// full type to delete it.
UIManager::~UIManager() = default;

void UIManager::Initialize() {
    host::Scene& scene = host::Host::Current().GetScene();
    _bottomUITransform = scene.Find("/UIRoot/BottomCanvas");
    _midUITransform = scene.Find("/UIRoot/MiddleCanvas");
    _topUITransform = scene.Find("/UIRoot/TopCanvas");
    _uiCamera = scene.Find("/UIRoot/UICamera");
    _screenWave = _uiCamera ? _uiCamera->GetComponent<ScreenWave>() : nullptr;
}

UIBase* UIManager::FindScreen(const std::string& name) const {
    auto it = _openedView.find(name);
    return it == _openedView.end() ? nullptr : it->second.get();
}

host::Node* UIManager::FindRoot(const std::string& name) const {
    auto it = _mViewDic.find(name);
    return it == _mViewDic.end() ? nullptr : it->second;
}

UIBase* UIManager::GetGameUI(const std::string& name) {
    if (UIBase* screen = FindScreen(name)) return screen;
    auto made = _getUIClass->GetUIClass(name);
    if (!made) return nullptr;
    UIBase* raw = made.get();
    // The map takes ownership, and the raw pointer stays valid until the entry is erased.
    _openedView[name] = std::move(made);
    return raw;
}

host::Node* UIManager::Container(EUICanvas canvas) const {
    switch (canvas) {
        case EUICanvas::Bottom:
            return _bottomUITransform;
        case EUICanvas::Middle:
            return _midUITransform;
        case EUICanvas::Top:
            return _topUITransform;
    }
    return nullptr;
}

void UIManager::LoadRoot(const std::string& name, UIBase& screen) {
    auto asset = ResourceManager::Instance()->LoadUI(name);
    host::Node* container = Container(screen.GetUICanvas());
    // Without a root, ShowSteps logs the failure and the screen object stays in _openedView; the
    // next ShowGameUI finds it there and starts afresh.
    if (!asset || !container) return;
    host::Host& h = host::Host::Current();
    host::Node* root = host::InstantiateTemplate(*asset->Shape(), respath + name + ".json",
                                                 *container, h.Components(), h.GetLog());
    if (!root) return;
    root->SetName(name);
    root->SetScale({1, 1});
    root->SetRotation(0);
    // Anchors at opposite corners with a zero size delta stretch the root over its whole canvas.
    root->SetAnchors({0, 0}, {1, 1});
    root->SetPivot({0.5f, 0.5f});
    root->SetAnchoredPosition({0, 0});
    root->SetSizeDelta({0, 0});
    root->SetActive(false);
    _mViewDic.emplace(name, root);
}

void UIManager::ShowGameUI(const std::string& name, const host::Payload& paras) {
    // Three cases follow: with no root, the screen is made, loaded and initialized; with root and
    // object both kept, it is only shown; with a root but no object, a new object is initialized
    // on the old root.
    const bool hasRoot = _mViewDic.count(name) != 0;
    if (!hasRoot) {
        auto stale = _openedView.find(name);
        if (stale != _openedView.end()) {
            // The template failed to load last time: start this screen afresh.
            Log().Warning("The conflict in viewDic&uiDic.Skip...", kTag);
            // Taken out of the map before DestoryUI, so code run from OnDestory no longer finds
            // the old screen under this name.
            std::unique_ptr<UIBase> old = std::move(stale->second);
            _openedView.erase(stale);
            old->DestoryUI();
        }
        // A name left in this list would make ShowSteps return early, and the new screen would
        // never be initialized.
        _showingView.erase(std::remove(_showingView.begin(), _showingView.end(), name),
                           _showingView.end());
        UIBase* screen = GetGameUI(name);
        if (!screen) {
            Log().Error("The name of the UIClass [ " + name + " ] is not exist", kTag);
            return;
        }
        LoadRoot(name, *screen);
        ShowSteps(name, paras, true);
        return;
    }
    if (FindScreen(name)) {
        ShowSteps(name, paras, false);
        return;
    }
    if (!GetGameUI(name)) {
        Log().Error("The name of the UIClass [ " + name + " ] is not exist", kTag);
        return;
    }
    _showingView.erase(std::remove(_showingView.begin(), _showingView.end(), name),
                       _showingView.end());
    ShowSteps(name, paras, true);
}

void UIManager::ShowSteps(const std::string& name, const host::Payload& paras, bool initialize) {
    UIBase* screen = FindScreen(name);
    host::Node* root = FindRoot(name);
    if (!screen || !root) {
        Log().Error("The Game view/ui [ " + name + " ] is not exist", kTag);
        return;
    }
    root->SetAsLastSibling();
    // Set before the early return, so a screen merely brought to the front becomes the current one
    // too.
    _currentView_Name = name;
    if (IsTheUIShowing(name)) return;  // only brought to the front
    root->SetActive(true);
    _showingView.push_back(name);
    ++_screenChanges;
    // Only a new screen object is initialized; doing it on every show would, for instance, add
    // TestUI's click listeners again.
    if (initialize) screen->InitializeUI(root);
    screen->ShowUI(paras);
    MessageCenter::Instance().RegisterObserver(screen);
}

void UIManager::CloseGameUI(const std::string& name, const host::Callback<>& callback) {
    // For a screen not showing, the callback is not run either, which is why DestoryGameUI checks
    // first and destroys a hidden screen itself.
    if (!IsTheUIShowing(name)) return;
    UIBase* screen = GetGameUI(name);
    if (!screen) return;
    MessageCenter::Instance().RemoveObserver(screen);
    ++_screenChanges;
    // Counted before CloseUI, because a screen without a closing animation runs the callback
    // inside that call: the count goes from 0 to 1 and back to 0 before CloseUI returns.
    ++_closingCount;
    // Name and callback are captured by copy, since the animation can end after the caller's own
    // are gone.
    screen->CloseUI([this, name, callback] { Closed(name, callback); });
}

void UIManager::Closed(const std::string& name, const host::Callback<>& callback) {
    // A closing raises this counter twice, at its start and here, so ScreensChanging also notices
    // the end, when _closingCount may be 0 again.
    ++_screenChanges;
    if (_closingCount > 0) --_closingCount;
    if (host::Node* root = FindRoot(name)) root->SetActive(false);
    _showingView.erase(std::remove(_showingView.begin(), _showingView.end(), name),
                       _showingView.end());
    // Runs last, when the root is hidden and the name is off the list, so a callback that destroys
    // the screen or shows another finds the closing complete.
    callback();
}

void UIManager::DestoryGameUI(const std::string& name) {
    if (!IsUILoad(name)) {
        Log().Warning("The _mViewDic doesn't contain GameObject [ " + name + " ].", kTag);
        return;
    }
    const host::Callback<> destroy = [this, name] {
        auto it = _openedView.find(name);
        if (it != _openedView.end()) {
            std::unique_ptr<UIBase> screen = std::move(it->second);
            _openedView.erase(it);
            // Runs while the root still exists, so OnDestory can use its widgets; the nodes go
            // afterwards.
            screen->DestoryUI();
        }
        if (host::Node* root = FindRoot(name)) root->Destroy();
        _mViewDic.erase(name);
    };
    // A hidden screen has nothing to close: destroy it straight away rather than not at all.
    if (IsTheUIShowing(name)) {
        CloseGameUI(name, destroy);
    } else {
        destroy();
    }
}

void UIManager::CloseAllGameUIInCanvas(EUICanvas canvas) {
    host::Node* container = Container(canvas);
    // A copy, because a screen without a closing animation leaves _showingView during the loop.
    const std::vector<std::string> names = _showingView;
    for (const std::string& name : names) {
        host::Node* root = FindRoot(name);
        if (container && root && root->Parent() == container) CloseGameUI(name, {});
    }
}

void UIManager::CloseAllGameUI() {
    const std::vector<std::string> names = _showingView;
    for (const std::string& name : names) CloseGameUI(name, {});
}

void UIManager::DestroyAllGameUIInCanvas(EUICanvas canvas) {
    host::Node* container = Container(canvas);
    std::vector<std::string> names;
    // Names are gathered first, because DestoryGameUI can erase from _mViewDic at once, which
    // would invalidate the iterator of this loop.
    for (const auto& [name, root] : _mViewDic) {
        if (container && root->Parent() == container) names.push_back(name);
    }
    for (const std::string& name : names) DestoryGameUI(name);
}

void UIManager::DestroyAllGameUI() {
    std::vector<std::string> names;
    for (const auto& [name, root] : _mViewDic) {
        (void)root;
        names.push_back(name);
    }
    for (const std::string& name : names) DestoryGameUI(name);
}

bool UIManager::IsTheUIShowing(const std::string& name) const {
    return std::find(_showingView.begin(), _showingView.end(), name) != _showingView.end();
}

bool UIManager::IsTheUICurrent(const std::string& name) const {
    // Closing does not clear the name, so the last screen asked for stays current until another is
    // shown.
    return _currentView_Name == name;
}

void UIManager::PlayScreenEffect() {
    if (!_screenWave) {
        Log().Warning("No screen glitch on the UI camera", kTag);
        return;
    }
    _screenWave->SetEnabled(true);
}
