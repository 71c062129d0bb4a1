// UIManager_GetUIClass: the screen factory, a table of registry names.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/core/Function.h"
#include "ui/UIBase.h"

// The screen factory: a fixed table of registry names. Screens join the table as they are built.
class UIManager_GetUIClass {
  public:
    using Make = host::Function<std::unique_ptr<UIBase>()>;

    UIManager_GetUIClass();
    // A new screen object for `name`, or none for a name that is not in the table.
    std::unique_ptr<UIBase> GetUIClass(const std::string& name) const;
    // Adds a screen the game's table lacks (tools and tests); a name in the table keeps its class.
    void Register(const std::string& name, Make make);

  private:
    std::map<std::string, Make> _table;
};
