#include "ui/UIManager.h"

#include <algorithm>

void UIManager::ShowGameUI(const std::string& name, const host::Payload&) {
    // A second show only brings the screen to the front.
    auto it = std::find(_showing.begin(), _showing.end(), name);
    if (it != _showing.end()) _showing.erase(it);
    _showing.push_back(name);
}

void UIManager::CloseGameUI(const std::string& name, const host::Callback<>& callback) {
    auto it = std::find(_showing.begin(), _showing.end(), name);
    if (it == _showing.end()) return;
    _showing.erase(it);
    callback();
}

bool UIManager::IsTheUIShowing(const std::string& name) const {
    return std::find(_showing.begin(), _showing.end(), name) != _showing.end();
}
