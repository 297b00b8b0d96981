// Resets of static services, so that one test fixture gives each test a fresh run; tests call
// ResetAll between cases. A service's reset is added one way, by declaring an Entry of it: a
// static local where the service is first used (its first use then adds it), or a namespace-scope
// constant for a service that must reset from the program's start:
//     static const Engine::ResetRegistry::Entry reset(&MissionManager::ResetForTest);
// Resets run newest first, so a service added after those it is built on resets before them.
#pragma once

namespace Quillfen::Engine {

class ResetRegistry {
public:
    using Reset = void (*)();

    ResetRegistry() = delete;

    class Entry {
    public:
        explicit Entry(Reset reset);   // adds reset, once however many entries name it
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    };

    static void ResetAll();

    // A service's static state: the run's one T, made on first use, when its reset is added
    // (reset, or else a fresh T in its place).
    //     State& S() { return Engine::ResetRegistry::Static<State>(&AudioManager::ResetForTest); }
    template <class T>
    static T& Static(Reset reset = nullptr) {
        static T state;
        static const Entry entry(reset ? reset : +[] { state = T{}; });
        return state;
    }
};

} // namespace Quillfen::Engine
