// Shared pool of std::unordered_set<T>; given-back sets are emptied.
#pragma once

#include "foundation/CollectionPool.h"

#include <unordered_set>

namespace Quillfen {

template <class T>
using HashSetPool = CollectionPool<std::unordered_set<T>, T>;

} // namespace Quillfen
