// What the game asks of the device's screen: for now whether it may dim and sleep. Nothing reads
// the flag yet: the window keeps the screen saver off anyway (SDL's default while video is up)
// and headless runs have no screen.
#pragma once

#include "engine/ResetRegistry.h"

namespace Quillfen::Engine {

class Screen {
public:
    Screen() = delete;
    static void SetNeverSleep(bool neverSleep) {
        static const ResetRegistry::Entry reset(&Screen::ResetForTest);
        s_neverSleep = neverSleep;
    }
    static bool NeverSleep() { return s_neverSleep; }
    static void ResetForTest() { s_neverSleep = false; }

private:
    static inline bool s_neverSleep = false;
};

} // namespace Quillfen::Engine
