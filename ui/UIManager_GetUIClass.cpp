// The screen factory's table of registry names (UIManager_GetUIClass.h).
#include "ui/UIManager_GetUIClass.h"

#include "modes/GameClassicModeUI.h"
#include "modes/GameDoubleModeUI.h"
#include "modes/GameOneRingModeUI.h"
#include "modes/GameTimeModeUI.h"
#include "ui/GDPRUI.h"
#include "ui/GameModeUI.h"
#include "ui/GameOverUI.h"
#include "ui/HintMessageBoxUI.h"
#include "ui/HintUI.h"
#include "ui/HowToPlayUI.h"
#include "ui/MenuUI.h"
#include "ui/MessageBoxUI.h"
#include "ui/NewColorUI.h"
#include "ui/TestUI.h"

namespace {
// Makes screen objects by name. The constructor stores an instance of MakeScreen under each
// class's NAME, and GetUIClass looks the name up and calls it, so each successful lookup gives a
// new object owned by the caller. Keeping one object per name is left to UIManager.
template <class T>
std::unique_ptr<UIBase> MakeScreen() {
    return std::make_unique<T>();
}
}  // namespace

UIManager_GetUIClass::UIManager_GetUIClass() {
    // Each class needs a NAME of its own: one without it would inherit "UIBase" from the base, and
    // a later line with the same name replaces the earlier entry.
    _table[TestUI::NAME] = &MakeScreen<TestUI>;
    _table[NewColorUI::NAME] = &MakeScreen<NewColorUI>;
    _table[MenuUI::NAME] = &MakeScreen<MenuUI>;
    _table[GameClassicModeUI::NAME] = &MakeScreen<GameClassicModeUI>;
    _table[GameDoubleModeUI::NAME] = &MakeScreen<GameDoubleModeUI>;
    _table[GameOneRingModeUI::NAME] = &MakeScreen<GameOneRingModeUI>;
    _table[GameTimeModeUI::NAME] = &MakeScreen<GameTimeModeUI>;
    _table[GameModeUI::NAME] = &MakeScreen<GameModeUI>;
    _table[HintMessageBoxUI::NAME] = &MakeScreen<HintMessageBoxUI>;
    _table[GDPRUI::NAME] = &MakeScreen<GDPRUI>;
    _table[GameOverUI::NAME] = &MakeScreen<GameOverUI>;
    _table[MessageBoxUI::NAME] = &MakeScreen<MessageBoxUI>;
    _table[HintUI::NAME] = &MakeScreen<HintUI>;
    _table[HowToPlayUI::NAME] = &MakeScreen<HowToPlayUI>;
}

std::unique_ptr<UIBase> UIManager_GetUIClass::GetUIClass(const std::string& name) const {
    auto it = _table.find(name);
    // An unknown name gives null, which UIManager logs as a missing class instead of showing
    // anything.
    return it == _table.end() ? nullptr : it->second();
}

void UIManager_GetUIClass::Register(const std::string& name, Make make) {
    _table.emplace(name, std::move(make));
}
