#pragma once

#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "host/Callback.h"
#include "host/Payload.h"

// The screen manager. Until screens are built from templates it keeps the names of the screens
// shown, in the order they were shown, so the states can already ask and tell it.
class UIManager : public Singleton<UIManager> {
  public:
    void Initialize() { _showing.clear(); }
    void ShowGameUI(const std::string& name, const host::Payload& parameters = {});
    void CloseGameUI(const std::string& name, const host::Callback<>& callback = {});
    bool IsTheUIShowing(const std::string& name) const;
    const std::vector<std::string>& ShowingScreens() const { return _showing; }

  private:
    std::vector<std::string> _showing;
};
