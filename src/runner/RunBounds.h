// How far one option or one script line may take a run. A number past these is a bad line (exit 2
// naming it), so that no command runs for ever and no clock leaves the dates it can show.
#pragma once

#include <string>

namespace Quillfen::Runner {

struct RunBounds {
    RunBounds() = delete;

    static constexpr long MaxFrames = 10'000'000;                  // frames N, --frames N, and any wait
    static constexpr float MinFrameSeconds = 0.0001f;              // --dt
    static constexpr float MaxFrameSeconds = 1;
    static constexpr double MaxClockSeconds = 100 * 365.25 * 86'400;   // clock +S: a century a line

    // wait S steps frames of frameSeconds each: at most MaxFrames of them at time scale 1.
    static double MaxWaitSeconds(double frameSeconds) { return MaxFrames * frameSeconds; }
};

} // namespace Quillfen::Runner
