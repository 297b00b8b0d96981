// Published after the best stars of a level rose or the record was taken from a download or
// another player; subscribers reread LevelStarsManager.
#pragma once

#include "foundation/SharedEvent.h"

namespace Quillfen {

class LevelStarsEvent final : public SharedEvent<LevelStarsEvent> {};

} // namespace Quillfen
