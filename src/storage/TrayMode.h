// How the board's tray is filled, as the player chose in the settings: Classic holds exactly the
// blanks' own characters, Decoys adds the question's decoy characters beside them (进阶).
#pragma once

#include <cstdint>

namespace Quillfen {

enum class TrayMode : std::int32_t { Classic = 0, Decoys = 1 };

} // namespace Quillfen
