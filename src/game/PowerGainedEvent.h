// Published when power is granted (a video, a recovery period), with the amount granted; the
// screens show it as a tip (PowerGainedTip). A value on the stack: publishing it allocates nothing.
#pragma once

#include "foundation/EventBase.h"

namespace Quillfen {

class PowerGainedEvent final : public EventBase {
public:
    explicit PowerGainedEvent(int amount) : Amount(amount) {}
    int Amount;
};

} // namespace Quillfen
