// The reward icons that fly in a coin rain, in the order of the coin label's sprite set.
#pragma once

namespace Quillfen {

enum class CoinType : int {
    rp = 0,
    dp = 1,
    cash = 2,
    power = 3,
};

} // namespace Quillfen
