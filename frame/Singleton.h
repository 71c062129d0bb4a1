// Singleton: a plain manager that belongs to the running host, reached through Instance().
#pragma once

#include "host/runtime/Host.h"

// A plain manager reached through Instance(). It belongs to the running host: created on first
// use, destroyed with the host, so every new host (every test) starts with a fresh one.
template <class T>
class Singleton {
  public:
    static T& Instance() { return host::Host::Current().GetSingletons().template Plain<T>(); }

  protected:
    Singleton() = default;
};
