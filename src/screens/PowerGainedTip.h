// Tells the player of power granted, as a tip line with the power icon ("<sprite=power> +5"), at
// once, in the call that granted it (PowerGainedEvent). The boot installs it.
#pragma once

#include "foundation/EventBase.h"

#include <string>

namespace Quillfen {

class PowerGainedTip {
public:
    PowerGainedTip() = delete;

    static void Install();   // once per run; again after a test reset
    static std::string Text(int amount);

private:
    static void OnPowerGained(const EventBase& e);
};

} // namespace Quillfen
