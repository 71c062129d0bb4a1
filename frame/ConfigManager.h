#pragma once

#include "frame/Singleton.h"

// The configuration (string) tables. Loading arrives with the tables themselves.
class ConfigManager : public Singleton<ConfigManager> {
  public:
    void LoadConfig() { _loaded = true; }
    bool IsLoaded() const { return _loaded; }

  private:
    bool _loaded = false;
};
