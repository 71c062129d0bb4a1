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
template <class T>
std::unique_ptr<UIBase> Make() {
    return std::make_unique<T>();
}
}  // namespace

UIManager_GetUIClass::UIManager_GetUIClass() {
    _table[TestUI::NAME] = &Make<TestUI>;
    _table[NewColorUI::NAME] = &Make<NewColorUI>;
    _table[MenuUI::NAME] = &Make<MenuUI>;
    _table[GameClassicModeUI::NAME] = &Make<GameClassicModeUI>;
    _table[GameDoubleModeUI::NAME] = &Make<GameDoubleModeUI>;
    _table[GameOneRingModeUI::NAME] = &Make<GameOneRingModeUI>;
    _table[GameTimeModeUI::NAME] = &Make<GameTimeModeUI>;
    _table[GameModeUI::NAME] = &Make<GameModeUI>;
    _table[HintMessageBoxUI::NAME] = &Make<HintMessageBoxUI>;
    _table[GDPRUI::NAME] = &Make<GDPRUI>;
    _table[GameOverUI::NAME] = &Make<GameOverUI>;
    _table[MessageBoxUI::NAME] = &Make<MessageBoxUI>;
    _table[HintUI::NAME] = &Make<HintUI>;
    _table[HowToPlayUI::NAME] = &Make<HowToPlayUI>;
}

std::unique_ptr<UIBase> UIManager_GetUIClass::GetUIClass(const std::string& name) const {
    auto it = _table.find(name);
    return it == _table.end() ? nullptr : it->second();
}

void UIManager_GetUIClass::Register(const std::string& name,
                                    std::function<std::unique_ptr<UIBase>()> make) {
    _table.emplace(name, std::move(make));
}
