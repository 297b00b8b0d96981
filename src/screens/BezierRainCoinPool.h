// The pool of a coin rain's icons, copies of its template's _prefab; nothing beyond CustomGOPool.
#pragma once

#include "foundation/CustomGOPool.h"
#include "screens/BezierRainCoin.h"

namespace Quillfen {

class BezierRainCoinPool final : public CustomGOPool<BezierRainCoin> {};

} // namespace Quillfen
