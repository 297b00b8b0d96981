// Resets of static services, so that one test fixture gives each test a fresh run.
// A service adds its reset the first time it is used; tests call ResetAll between cases.
#pragma once

#include <functional>
#include <utility>

namespace Quillfen::Engine {

class ResetRegistry {
public:
    ResetRegistry() = delete;
    // Adds fn once per key (the key is usually the address of the service's ResetForTest).
    static void Add(const void* key, std::function<void()> fn);
    static void ResetAll();   // newest first, so that a service resets before those it was built on

    // The one spelling of a service's static state: the run's one T, made on first use, when its
    // reset is added (reset, or else a fresh T in its place).
    //     State& S() { return Engine::ResetRegistry::Static<State>(&AudioManager::ResetForTest); }
    template <class T>
    static T& Static(void (*reset)() = nullptr) {
        static T state;
        static const bool added = (Add(&state, reset ? std::function<void()>(reset) : [] { state = T{}; }), true);
        (void)added;
        return state;
    }
};

} // namespace Quillfen::Engine
