// UIManager: the only way screens come and go.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "host/core/Callback.h"
#include "host/core/Payload.h"
#include "host/scene/Node.h"
#include "ui/UIBase.h"

class ScreenWave;
class UIManager_GetUIClass;

// The only way screens come and go. Screens are named by their registry names; each is made
// once by the factory, its template copied onto its canvas on first show, kept (hidden) between
// shows, registered with the message center while shown, and hidden only when its closing
// animation is over. Reports go to the log with the tag "Zuq".
class UIManager : public Singleton<UIManager> {
  public:
    UIManager();
    ~UIManager();

    void Initialize();
    void ShowGameUI(const std::string& name, const host::Payload& paras = {});
    void CloseGameUI(const std::string& name, const host::Callback<>& callback = {});
    void DestoryGameUI(const std::string& name);
    void CloseAllGameUIInCanvas(EUICanvas canvas);
    void CloseAllGameUI();
    void DestroyAllGameUIInCanvas(EUICanvas canvas);
    void DestroyAllGameUI();
    bool IsTheUIShowing(const std::string& name) const;
    bool IsTheUICurrent(const std::string& name) const;
    bool IsUIOpened(const std::string& name) const { return _openedView.count(name) != 0; }
    bool IsUILoad(const std::string& name) const { return _mViewDic.count(name) != 0; }
    // Plays the screen glitch once (a glitch still playing goes on).
    void PlayScreenEffect();

    const std::string& CurrentView_Name() const { return _currentView_Name; }
    int ShowingViewCount() const { return static_cast<int>(_showingView.size()); }
    const std::vector<std::string>& ShowingScreens() const { return _showingView; }
    // Screens are coming or going: one is playing its closing animation, or `seen` (an earlier
    // ScreenChanges) differs from the count of screens shown and closings begun and ended. Work
    // that can wait (effects made ahead) waits for frames where neither is so.
    bool ScreensChanging(uint64_t seen) const {
        return _closingCount > 0 || seen != _screenChanges;
    }
    uint64_t ScreenChanges() const { return _screenChanges; }
    host::Node* BottomCanvas() const { return _bottomUITransform; }
    host::Node* MiddleCanvas() const { return _midUITransform; }
    host::Node* TopCanvas() const { return _topUITransform; }
    host::Node* UICamera() const { return _uiCamera; }
    ScreenWave* mScreenWave() const { return _screenWave; }
    // The screen object of a name, if made (for tests and tools).
    UIBase* FindScreen(const std::string& name) const;
    // The same, as the class the game expects of it; none if it is not made or of another class
    // (a stand-in, in tests).
    template <class T>
    T* FindScreenAs(const std::string& name) const {
        return dynamic_cast<T*>(FindScreen(name));
    }
    host::Node* FindRoot(const std::string& name) const;
    UIManager_GetUIClass& Factory() { return *_getUIClass; }

  private:
    UIBase* GetGameUI(const std::string& name);
    void LoadRoot(const std::string& name, UIBase& screen);
    void ShowSteps(const std::string& name, const host::Payload& paras, bool initialize);
    host::Node* Container(EUICanvas canvas) const;
    void Closed(const std::string& name, const host::Callback<>& callback);

    std::string respath = "Prefabs/UI/";
    std::string _currentView_Name;
    std::map<std::string, host::Node*> _mViewDic;
    std::map<std::string, std::unique_ptr<UIBase>> _openedView;
    std::vector<std::string> _showingView;
    host::Node* _bottomUITransform = nullptr;
    host::Node* _midUITransform = nullptr;
    host::Node* _topUITransform = nullptr;
    host::Node* _uiCamera = nullptr;
    ScreenWave* _screenWave = nullptr;
    uint64_t _screenChanges = 0;
    int _closingCount = 0;
    std::unique_ptr<UIManager_GetUIClass> _getUIClass;
};
