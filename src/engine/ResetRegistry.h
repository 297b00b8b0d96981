// Resets of static services, so that one test fixture gives each test a fresh run.
// A service adds its reset the first time it is used; tests call ResetAll between cases.
#pragma once

#include <functional>

namespace Quillfen::Engine {

class ResetRegistry {
public:
    ResetRegistry() = delete;
    // Adds fn once per key (the key is usually the address of the service's ResetForTest).
    static void Add(const void* key, std::function<void()> fn);
    static void ResetAll();   // newest first, so that a service resets before those it was built on
};

} // namespace Quillfen::Engine
