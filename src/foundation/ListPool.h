// Shared pool of std::vector<T>; given-back vectors are emptied and keep their capacity.
#pragma once

#include "foundation/CollectionPool.h"

#include <vector>

namespace Quillfen {

template <class T>
using ListPool = CollectionPool<std::vector<T>, T>;

} // namespace Quillfen
