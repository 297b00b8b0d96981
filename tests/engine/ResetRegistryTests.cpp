// The resets of static services: each added once, however many entries name it, and run newest
// first, so that a service resets before the services it was built on.
#include "engine/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>

using Quillfen::Engine::ResetRegistry;

namespace {
std::string s_order;
void ResetLower() { s_order += "lower "; }
void ResetUpper() { s_order += "upper "; }

// A service built on another: its first use uses the lower one first, so it is added after it.
void UseLower() { static const ResetRegistry::Entry reset(&ResetLower); }
void UseUpper() {
    UseLower();
    static const ResetRegistry::Entry reset(&ResetUpper);
}
} // namespace

TEST(ResetRegistryTest, EachResetRunsOnceNewestFirst) {
    UseUpper();
    UseUpper();
    const ResetRegistry::Entry again(&ResetLower);   // named a second time: still one reset
    s_order.clear();
    ResetRegistry::ResetAll();
    EXPECT_EQ(s_order, "upper lower ");
}

TEST(ResetRegistryTest, StaticStateIsMadeOnceAndResetToAFreshValue) {
    struct Counter {
        int value = 0;
    };
    ResetRegistry::Static<Counter>().value = 7;
    EXPECT_EQ(ResetRegistry::Static<Counter>().value, 7);
    ResetRegistry::ResetAll();
    EXPECT_EQ(ResetRegistry::Static<Counter>().value, 0);
}
