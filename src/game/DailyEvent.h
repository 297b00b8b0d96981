// Published after a daily board was won, the day changed the streak, or the record was taken from
// a download or another player; subscribers reread DailyManager.
#pragma once

#include "foundation/SharedEvent.h"

namespace Quillfen {

class DailyEvent final : public SharedEvent<DailyEvent> {};

} // namespace Quillfen
