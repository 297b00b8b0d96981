/*
 * Checks the random helpers in Extensions both by what they return and by which draws they ask
 * for. The fixture installs a RecordingSource as the engine's random source; a test scripts its
 * answers, calls a helper, then compares the recorded bounds. Bounds and number of draws are part
 * of what is tested, so a helper that picks the same item through other draws fails here.
 */
#include "engine/Random.h"
#include "foundation/Extensions.h"
#include "support/QuillfenTest.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Quillfen;

namespace {

// Answers each draw from a script (min when the script runs out) and records every bound asked for.
class RecordingSource final : public Engine::RandomSource {
public:
    std::deque<int> script;
    std::vector<std::pair<int, int>> draws;

    float Value() override { return 0; }
    // The bounds are recorded before the script is read, and a scripted answer is returned without
    // a range check, so a test must script values that fit the expected bounds.
    int Range(int minInclusive, int maxExclusive) override {
        draws.emplace_back(minInclusive, maxExclusive);
        if (script.empty()) return minInclusive;
        const int v = script.front();
        script.pop_front();
        return v;
    }
};

using Draws = std::vector<std::pair<int, int>>;

class ExtensionsTest : public Test::QuillfenTest {
protected:
    std::shared_ptr<RecordingSource> random = std::make_shared<RecordingSource>();
    void SetUp() override { Engine::Random::Install(random); }
};

} // namespace

TEST_F(ExtensionsTest, RandomItemOfAnEmptyListIsNothingAndDrawsNothing) {
    EXPECT_EQ(Extensions::RandomItem(std::vector<int>{}), std::nullopt);
    int a = 1;
    // For a list of pointers, nothing is a null pointer rather than an empty optional.
    EXPECT_EQ(Extensions::RandomItem(std::vector<int*>{}), nullptr);
    EXPECT_EQ(Extensions::RandomItem(std::vector<int*>{&a}), &a);
    // The one-item list above made a draw, so the record is cleared before the check that an empty
    // list makes none.
    random->draws.clear();
    EXPECT_EQ(Extensions::RandomItem(std::vector<std::string>{}), std::nullopt);
    EXPECT_TRUE(random->draws.empty());
}

TEST_F(ExtensionsTest, RandomItemOfAOneItemListIsThatItemWithOneDraw) {
    EXPECT_EQ(Extensions::RandomItem(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(random->draws, (Draws{{0, 1}}));
    random->script = {2};
    EXPECT_EQ(Extensions::RandomItem(std::array<int, 3>{7, 8, 9}), 9);
}

struct PartCase {
    const char* name;
    int length;
    int index;
    int count;
    std::optional<int> expected;   // the item picked when the source answers its lower bound
    Draws draws;
};

class RandomItemPartTest : public ExtensionsTest, public ::testing::WithParamInterface<PartCase> {};

// Items are 100 plus their index, so the value picked shows the position. The count acts as an end
// position, not a length: index 2 with count 5 draws from 2 up to but not including 5, and the
// unscripted source answers 2, giving 102. The end is clipped to the list's size, and a part with
// nothing in it makes no draw.
TEST_P(RandomItemPartTest, DrawsInsideTheClippedPartOrGivesNothing) {
    const PartCase& c = GetParam();
    std::vector<int> list;
    for (int i = 0; i < c.length; ++i) list.push_back(100 + i);
    EXPECT_EQ(Extensions::RandomItem(list, c.index, c.count), c.expected);
    EXPECT_EQ(random->draws, c.draws);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RandomItemPartTest,
    ::testing::Values(PartCase{"CountZero", 3, 0, 0, std::nullopt, {}},
                      PartCase{"CountPastTheEndIsClipped", 3, 0, 10, 100, {{0, 3}}},
                      PartCase{"CountWithinTheList", 5, 0, 2, 100, {{0, 2}}},
                      PartCase{"IndexNotBelowCount", 5, 3, 3, std::nullopt, {}},
                      PartCase{"IndexAboveZeroDrawsUpToCount", 10, 2, 5, 102, {{2, 5}}},
                      PartCase{"EmptyListGivesNothing", 0, 0, 10, std::nullopt, {}},
                      PartCase{"IndexPastTheListGivesNothing", 2, 3, 5, std::nullopt, {}},
                      PartCase{"NegativeIndexGivesNothing", 4, -1, 3, std::nullopt, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ExtensionsTest, RandomItemOfThreeWithCountTenPicksAmongAllThree) {
    const std::vector<int> list{1, 2, 3};
    random->script = {2};
    EXPECT_EQ(Extensions::RandomItem(list, 0, 10), 3);
    EXPECT_EQ(random->draws, (Draws{{0, 3}}));
}

struct WeightCase {
    int draw;
    std::optional<std::string> expected;
};

class WeightTest : public ExtensionsTest, public ::testing::WithParamInterface<WeightCase> {};

// The weights add up to 4, so the draw is from 0 to 3: 0 falls to the first item and 1, 2 and 3 to
// the third. The zero weight covers no number.
TEST_P(WeightTest, WeightsOneZeroThreeNeverPickTheSecondItem) {
    const std::vector<std::pair<std::string, int>> list{{"first", 1}, {"second", 0}, {"third", 3}};
    int calls = 0;
    random->script = {GetParam().draw};
    auto picked = Extensions::RandomItemByWeight(list, [&](const auto& item) {
        ++calls;
        return item.second;
    });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->first, GetParam().expected);
    EXPECT_EQ(random->draws, (Draws{{0, 4}}));
    // The weight function runs three times for the sum, then again for each item up to the one
    // picked: 3 + 1 for the first, 3 + 3 for the third.
    EXPECT_EQ(calls, picked->first == "third" ? 6 : 4);
}

INSTANTIATE_TEST_SUITE_P(Draws, WeightTest,
                         ::testing::Values(WeightCase{0, "first"}, WeightCase{1, "third"}, WeightCase{2, "third"},
                                           WeightCase{3, "third"}));

// An empty list and a list of zero weights both sum to 0, and the draw is still made, with bounds
// 0 and 0. A random source must therefore accept an empty range here.
TEST_F(ExtensionsTest, RandomItemByWeightOfNothingToChooseStillDrawsOnceAndGivesNothing) {
    auto weight = [](int w) { return w; };
    EXPECT_EQ(Extensions::RandomItemByWeight(std::vector<int>{}, weight), std::nullopt);
    EXPECT_EQ(Extensions::RandomItemByWeight(std::vector<int>{0, 0}, weight), std::nullopt);
    EXPECT_EQ(random->draws, (Draws{{0, 0}, {0, 0}}));
}

TEST_F(ExtensionsTest, ShuffleDrawsDownwardsAndKeepsEveryItemOnce) {
    std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    // One answer for each position from the last down to 0; the upper bound is the position plus
    // one, so an item may stay in place. The letters go from abcde to aecdb, then to ceadb.
    random->script = {1, 3, 0, 1, 0};
    Extensions::Shuffle(list);
    EXPECT_EQ(random->draws, (Draws{{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}));
    // i=4 swaps 1 and 4, i=3 swaps 3 with itself, i=2 swaps 0 and 2, i=1 with itself, i=0 with itself.
    EXPECT_EQ(list, (std::vector<char>{'c', 'e', 'a', 'd', 'b'}));

    std::array<int, 4> arr{1, 2, 3, 4};
    random->draws.clear();
    // Without the scripted source the resulting order is not known, so the array is sorted and
    // only its contents are compared.
    Engine::Random::Install(nullptr);
    Extensions::Shuffle(arr);
    std::sort(arr.begin(), arr.end());
    EXPECT_EQ(arr, (std::array<int, 4>{1, 2, 3, 4}));

    // The recorder must be back in place before the empty list is shuffled, or its empty record
    // would prove nothing.
    Engine::Random::Install(random);
    std::vector<int> empty;
    Extensions::Shuffle(empty);
    EXPECT_TRUE(random->draws.empty());
}
