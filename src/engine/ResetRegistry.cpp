#include "engine/ResetRegistry.h"

#include <utility>
#include <vector>

namespace Quillfen::Engine {

namespace {
std::vector<std::pair<const void*, std::function<void()>>>& Entries() {
    static std::vector<std::pair<const void*, std::function<void()>>> entries;
    return entries;
}
} // namespace

void ResetRegistry::Add(const void* key, std::function<void()> fn) {
    for (const auto& entry : Entries())
        if (entry.first == key) return;
    Entries().emplace_back(key, std::move(fn));
}

void ResetRegistry::ResetAll() {
    // A reset may use another service and so add entries: walk a copy.
    auto entries = Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->second();
}

} // namespace Quillfen::Engine
