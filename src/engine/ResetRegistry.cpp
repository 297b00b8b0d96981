#include "engine/ResetRegistry.h"

#include <algorithm>
#include <vector>

namespace Quillfen::Engine {

namespace {
std::vector<ResetRegistry::Reset>& Resets() {
    static std::vector<ResetRegistry::Reset> resets;
    return resets;
}
} // namespace

ResetRegistry::Entry::Entry(Reset reset) {
    if (std::ranges::find(Resets(), reset) == Resets().end()) Resets().push_back(reset);
}

void ResetRegistry::ResetAll() {
    // A reset may use another service and so add entries: walk a copy.
    const std::vector<Reset> resets = Resets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

} // namespace Quillfen::Engine
