// Shared pool of hash maps (std::unordered_map, like the game's other lookups); given-back maps are emptied.
#pragma once

#include "foundation/CollectionPool.h"

#include <unordered_map>
#include <utility>

namespace Quillfen {

template <class TKey, class TValue>
using DictionaryPool = CollectionPool<std::unordered_map<TKey, TValue>, std::pair<const TKey, TValue>>;

} // namespace Quillfen
