// What a board cell or tray candidate is at the moment; the values are part of the board's rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace Quillfen {

enum class PieceState : std::int32_t {
    Candidate = 0,   // a tray candidate
    Solid = 1,       // a cell that shows its own character and takes no taps
    AnsBlank = 2,    // a blank cell waiting for a candidate
    AnsRight = 3,    // filled with its character: final for the board
    AnsWrong = 4,    // filled with another character: can be taken back
};

} // namespace Quillfen
