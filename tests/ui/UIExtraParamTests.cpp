/*
 * Exercises UIExtraParam, a pooled bag whose values are keyed by type and name together. Each test
 * takes a bag with GetInstance and gives it back with Release. The last one also counts the active
 * pool objects, to see that the bag and its int map both return.
 */
#include "support/QuillfenTest.h"

#include "foundation/ArgumentError.h"
#include "foundation/DictionaryPool.h"
#include "foundation/GenericPool.h"
#include "ui/UIExtraParam.h"

namespace Quillfen::Test {
namespace {

class UIExtraParamTest : public QuillfenTest {};

TEST_F(UIExtraParamTest, EachTypeHasItsOwnKeySpace) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("num", 2.5f);
    bag->PutExtra("num", std::string("five"));
    // num holds a float and a string at this point. The int lookup finds neither and gives 0, not
    // 2.5 cut down to 2.
    EXPECT_EQ(bag->GetExtra<int>("num"), 0);
    EXPECT_FALSE(bag->HasExtra<int>("num"));
    EXPECT_FLOAT_EQ(bag->GetExtra<float>("num"), 2.5f);
    EXPECT_EQ(bag->GetExtra<std::string>("num"), "five");
    EXPECT_FALSE(bag->HasExtra<std::string>("absent"));
    // GetExtra falls back to the type's default value, so only HasExtra or FindExtra can tell an
    // absent key from a stored default.
    EXPECT_EQ(bag->GetExtra<std::string>("absent"), "");
    EXPECT_EQ(bag->FindExtra<std::string>("absent"), nullptr);
    EXPECT_FALSE(bag->GetExtra<bool>("absent"));
    EXPECT_FALSE(bag->GetExtra<UIExtraParam::Action>("absent"));
    UIExtraParam::Release(bag);
}

TEST_F(UIExtraParamTest, NoneValuesAreNotStored) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("callback", UIExtraParam::Action{});
    bag->PutExtra("text", static_cast<const char*>(nullptr));
    EXPECT_FALSE(bag->HasExtra<UIExtraParam::Action>("callback"));
    EXPECT_FALSE(bag->HasExtra<std::string>("text"));
    EXPECT_TRUE(bag->IsEmpty());
    int calls = 0;
    // A second put under a used key throws, so this one also shows that the empty Action above did
    // not take the key.
    bag->PutExtra<UIExtraParam::Action>("callback", [&] { ++calls; });
    bag->GetExtra<UIExtraParam::Action>("callback")();
    EXPECT_EQ(calls, 1);
    UIExtraParam::Release(bag);
}

TEST_F(UIExtraParamTest, AKeyPutTwiceForOneTypeIsRefusedAndTheFirstValueKept) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("num", 1);
    EXPECT_THROW(bag->PutExtra("num", 2), ArgumentError);
    EXPECT_EQ(bag->GetExtra<int>("num"), 1);
    UIExtraParam::Release(bag);
}

TEST_F(UIExtraParamTest, ResetEmptiesTheBagAndGivesItsMapsBack) {
    using IntMaps = DictionaryPool<std::string, int>;
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("a", 1);
    bag->PutExtra("b", true);
    // One, not two: the bool under b goes into the map of another type.
    EXPECT_EQ(IntMaps::Pool().CountActive(), 1);
    bag->Reset();
    EXPECT_TRUE(bag->IsEmpty());
    EXPECT_FALSE(bag->HasExtra<int>("a"));
    // Reset alone gives the map back, while the bag itself is still held.
    EXPECT_EQ(IntMaps::Pool().CountActive(), 0);
    bag->PutExtra("a", 3);   // a reset bag takes keys again
    EXPECT_EQ(bag->GetExtra<int>("a"), 3);

    UIExtraParam::Release(bag);
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 0);
    EXPECT_EQ(IntMaps::Pool().CountActive(), 0);
    // This call takes the bag out again, so it needs the Release at the end of the test.
    EXPECT_EQ(UIExtraParam::GetInstance(), bag) << "the pool hands the same bag out again";
    EXPECT_TRUE(bag->IsEmpty());
    UIExtraParam::Release(bag);
}

} // namespace
} // namespace Quillfen::Test
