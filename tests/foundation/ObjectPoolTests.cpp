/*
 * Checks the object pools at two levels. Typed tests run the same rules over ObjectPool and
 * LinkedPool, with a Recorder that makes the objects and notes each callback, so that both results
 * and call order can be compared. Parameterised cases cover the arguments the constructors refuse.
 * The last group works on the static pools, one per type, whose contents outlive a single call;
 * its counts hold only when those pools start empty.
 */
#include "foundation/DictionaryPool.h"
#include "foundation/GenericPool.h"
#include "foundation/HashSetPool.h"
#include "foundation/LinkedPool.h"
#include "foundation/ListPool.h"
#include "foundation/ObjectPool.h"
#include "foundation/UnsafeGenericPool.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quillfen;

namespace {

// The id is the order of making, from 1, so "release2" in the calls names the second object made.
struct Item {
    int id = 0;
};

// Owns every Item made, and records what the pool's callbacks saw.
struct Recorder {
    // The pools under test deal in raw pointers. Ownership stays here, so an item a pool has
    // dropped or destroyed can still be compared, and growth of the vector does not move the
    // items.
    std::vector<std::unique_ptr<Item>> made;
    std::vector<std::string> calls;

    Item* Create() {
        made.push_back(std::make_unique<Item>());
        // The size is read after the push, so the first id is 1.
        made.back()->id = static_cast<int>(made.size());
        return made.back().get();
    }
    // The returned function keeps a pointer to this Recorder, which therefore has to stay in place
    // and outlive every pool that may still call it.
    std::function<void(Item*)> Note(std::string what) {
        return [this, what](Item* item) { calls.push_back(what + std::to_string(item->id)); };
    }
};

// The general template has no body: each pool kind needs its own specialisation, because the
// constructors take different arguments. A new kind in PoolKinds needs one here as well.
template <class Pool>
std::unique_ptr<Pool> MakePool(Recorder& r, bool collectionCheck, int maxSize);
template <>
std::unique_ptr<ObjectPool<Item>> MakePool(Recorder& r, bool collectionCheck, int maxSize) {
    // The 2 is an argument LinkedPool does not have. It does not cap the waiting objects: with a
    // maximum of 10, ten are kept.
    return std::make_unique<ObjectPool<Item>>([&r] { return r.Create(); }, r.Note("get"), r.Note("release"),
                                              r.Note("destroy"), collectionCheck, 2, maxSize);
}
template <>
std::unique_ptr<LinkedPool<Item>> MakePool(Recorder& r, bool collectionCheck, int maxSize) {
    return std::make_unique<LinkedPool<Item>>([&r] { return r.Create(); }, r.Note("get"), r.Note("release"),
                                              r.Note("destroy"), collectionCheck, maxSize);
}

template <class Pool>
class EveryPoolTest : public Test::QuillfenTest {
protected:
    // Tests reach this through "this->", since the base class depends on the type parameter and a
    // bare name would not be found.
    Recorder recorder;
};
using PoolKinds = ::testing::Types<ObjectPool<Item>, LinkedPool<Item>>;
TYPED_TEST_SUITE(EveryPoolTest, PoolKinds);

} // namespace

// Two objects are made and one comes back, so 2 in all splits into 1 active and 1 waiting.
TEST(ObjectPool, CountsStartAtZeroAndFollowGetsAndReleases) {
    Recorder r;
    ObjectPool<Item> pool([&r] { return r.Create(); });
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.CountInactive(), 0);
    Item* first = pool.Get();
    pool.Get();
    pool.Release(first);
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(pool.CountActive(), 1);
    EXPECT_EQ(pool.CountInactive(), 1);
}

// Clear sets the total to 0 even while an object is out. When that object returns, one waits
// against a total of 0, and the active count comes to 0 - 1 = -1.
TEST(ObjectPool, ClearDropsTheWaitingObjectsAndForgetsTheCount) {
    Recorder r;
    ObjectPool<Item> pool([&r] { return r.Create(); }, {}, {}, r.Note("destroy"));
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* out = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Clear();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"destroy2", "destroy1"}));   // top of the stack first
    EXPECT_EQ(pool.CountAll(), 0);
    pool.Release(out);   // an object that was out during Clear still comes back
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), -1);
}

// One refused construction: the call to run, and the message and parameter name its error must
// carry. The name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores, and it must be unique.
struct RefusalCase {
    const char* name;
    std::function<void()> construct;
    std::string message;
    std::string param;
};

class PoolConstructionTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PoolConstructionTest, RefusesAMissingCreateFuncOrANonPositiveMaxSize) {
    // The error is caught by hand because both its message and its parameter name are compared;
    // EXPECT_THROW would check only the type.
    try {
        GetParam().construct();
        FAIL() << "constructed";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
        EXPECT_EQ(e.ParamName(), GetParam().param);
    }
}

// The expected texts differ between the kinds, "Max Size" for ObjectPool and "Max size" for
// LinkedPool, and are compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Refusals, PoolConstructionTest,
    ::testing::Values(
        RefusalCase{"ObjectPoolWithoutCreateFunc", [] { ObjectPool<Item> p(nullptr); }, "Value cannot be null.", "createFunc"},
        RefusalCase{"ObjectPoolOfMaxSizeZero", [] { ObjectPool<Item> p([] { return new Item(); }, {}, {}, {}, true, 10, 0); },
                    "Max Size must be greater than 0", "maxSize"},
        RefusalCase{"ObjectPoolOfNegativeMaxSize",
                    [] { ObjectPool<Item> p([] { return new Item(); }, {}, {}, {}, true, 10, -3); },
                    "Max Size must be greater than 0", "maxSize"},
        RefusalCase{"LinkedPoolWithoutCreateFunc", [] { LinkedPool<Item> p(nullptr); }, "Value cannot be null.", "createFunc"},
        RefusalCase{"LinkedPoolOfMaxSizeZero", [] { LinkedPool<Item> p([] { return new Item(); }, {}, {}, {}, true, 0); },
                    "Max size must be greater than 0", "maxSize"}),
    [](const auto& test) { return std::string(test.param.name); });

// Returned a then b, the pool gives b then a. The calls also show that a reused object gets the
// get action again, while nothing new is made.
TYPED_TEST(EveryPoolTest, HandsOutTheMostRecentlyReturnedObjectFirstAndCallsItsActions) {
    auto pool = MakePool<TypeParam>(this->recorder, true, 10);
    Item* a = pool->Get();
    Item* b = pool->Get();
    pool->Release(a);
    pool->Release(b);
    EXPECT_EQ(pool->Get(), b);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(this->recorder.calls, (std::vector<std::string>{"get1", "get2", "release1", "release2", "get2", "get1"}));
}

// Items go back in the order they were made, so the first ten fill the pool and item 11 finds it
// full. Its last recorded call is the destroy, and the ten gets that follow empty the pool without
// meeting it.
TYPED_TEST(EveryPoolTest, AnObjectGivenBackToAFullPoolGoesToDestroyAndIsNotKept) {
    auto pool = MakePool<TypeParam>(this->recorder, true, 10);
    std::vector<Item*> out;
    for (int i = 0; i < 11; ++i) out.push_back(pool->Get());
    for (Item* item : out) pool->Release(item);
    EXPECT_EQ(pool->CountInactive(), 10);
    EXPECT_EQ(this->recorder.calls.back(), "destroy11");
    for (int i = 0; i < 10; ++i) EXPECT_NE(pool->Get(), out[10]);
}

TYPED_TEST(EveryPoolTest, GivingBackAWaitingObjectIsRefusedWithTheCheckAndTakenWithout) {
    auto checked = MakePool<TypeParam>(this->recorder, true, 10);
    Item* a = checked->Get();
    checked->Release(a);
    // Dropping the earlier calls lets the empty list below prove that the refused release ran no
    // callback.
    this->recorder.calls.clear();
    try {
        checked->Release(a);
        FAIL() << "released twice";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Trying to release an object that has already been released to the pool.");
    }
    EXPECT_EQ(checked->CountInactive(), 1);
    EXPECT_TRUE(this->recorder.calls.empty());   // not even the release action ran

    auto unchecked = MakePool<TypeParam>(this->recorder, false, 10);
    Item* b = unchecked->Get();
    unchecked->Release(b);
    // Without the check the same pointer is stored twice, which is why both gets below return b.
    unchecked->Release(b);
    EXPECT_EQ(unchecked->Get(), b);
    EXPECT_EQ(unchecked->Get(), b);   // handed out twice: the risk of the unchecked pool
}

TYPED_TEST(EveryPoolTest, GivingBackNullIsRefusedAtOnce) {
    // The collection check is off here, so the refusal of null does not depend on it.
    auto pool = MakePool<TypeParam>(this->recorder, false, 10);
    EXPECT_THROW(pool->Release(nullptr), ArgumentNullError);
    EXPECT_EQ(pool->CountInactive(), 0);
}

TYPED_TEST(EveryPoolTest, DisposingAPooledObjectGivesItsObjectBackToItsPool) {
    auto pool = MakePool<TypeParam>(this->recorder, true, 10);
    Item* item = nullptr;
    {
        // Get with an argument does two things: it sets item to the object and returns a holder
        // whose destruction releases it.
        PooledObject<Item> scope = pool->Get(item);
        ASSERT_NE(item, nullptr);
        // Had the emptied holder released as well, the object would have gone back twice at the
        // end of the block.
        PooledObject<Item> moved = std::move(scope);   // only the last holder gives it back
        EXPECT_EQ(pool->CountInactive(), 0);
    }
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_EQ(pool->Get(), item);
}

TYPED_TEST(EveryPoolTest, APooledObjectWhoseObjectWasAlreadyGivenBackLogsTheRefusal) {
    auto pool = MakePool<TypeParam>(this->recorder, true, 10);
    Item* item = nullptr;
    {
        PooledObject<Item> scope = pool->Get(item);
        // The holder still believes it has the object, so the end of the block is a second
        // release. Destructors are noexcept by default, so an error leaving one would end the
        // program; the refusal shows up in the log instead.
        pool->Release(item);
    }
    EXPECT_EQ(pool->CountInactive(), 1);
    EXPECT_TRUE(this->log.Contains(Engine::LogSeverity::Error, "already been released")) << this->log.Dump();
}

TYPED_TEST(EveryPoolTest, ClearCallsDestroyForEveryWaitingObject) {
    auto pool = MakePool<TypeParam>(this->recorder, true, 10);
    Item* a = pool->Get();
    Item* b = pool->Get();
    pool->Release(a);
    pool->Release(b);
    this->recorder.calls.clear();
    pool->Clear();
    EXPECT_EQ(this->recorder.calls, (std::vector<std::string>{"destroy2", "destroy1"}));
    EXPECT_EQ(pool->CountInactive(), 0);
    // Id 3 proves a fresh object, since ids 1 and 2 were the two that had been waiting.
    EXPECT_EQ(pool->Get()->id, 3);   // nothing waits: a new one
}

namespace {
// A type of its own keeps the pool for Shared apart from the pools of other types, so the counts
// below come from these tests alone.
struct Shared {
    int value = 0;
};
class SharedPoolTest : public Test::QuillfenTest {};
} // namespace

TEST_F(SharedPoolTest, GenericPoolRefusesASecondReleaseAndUnsafeGenericPoolTakesIt) {
    Shared* s = GenericPool<Shared>::Get();
    GenericPool<Shared>::Release(s);
    EXPECT_THROW(GenericPool<Shared>::Release(s), InvalidOperationError);
    EXPECT_EQ(GenericPool<Shared>::Pool().CountInactive(), 1);

    Shared* u = UnsafeGenericPool<Shared>::Get();
    UnsafeGenericPool<Shared>::Release(u);
    EXPECT_NO_THROW(UnsafeGenericPool<Shared>::Release(u));
    // One object counts as 2 here because both releases stored it.
    EXPECT_EQ(UnsafeGenericPool<Shared>::Pool().CountInactive(), 2);
}

TEST_F(SharedPoolTest, EachTypeHasItsOwnSharedPoolAndGivesItsObjectsBackUnchanged) {
    Shared* s = GenericPool<Shared>::Get();
    s->value = 7;
    GenericPool<Shared>::Release(s);
    // The release above went to the pool for Shared, and the one for Item stays empty.
    EXPECT_EQ(GenericPool<Item>::Pool().CountInactive(), 0);
    Shared* again = GenericPool<Shared>::Get();
    EXPECT_EQ(again, s);
    // Whoever takes an object from a generic pool has to set its fields, as the old 7 is still
    // there.
    EXPECT_EQ(again->value, 7);   // generic pools hand back what was released, as it was
    GenericPool<Shared>::Release(again);
}

TEST_F(SharedPoolTest, AResetEmptiesTheSharedPoolsForTheNextTest) {
    GenericPool<Shared>::Release(GenericPool<Shared>::Get());
    ListPool<int>::Release(ListPool<int>::Get());
    // Without the reset the count for Shared would be at least 1, from the object just taken and
    // returned.
    Engine::ResetRegistry::ResetAll();
    EXPECT_EQ(GenericPool<Shared>::Pool().CountAll(), 0);
    EXPECT_EQ(GenericPool<Shared>::Pool().CountInactive(), 0);
    EXPECT_EQ(ListPool<int>::Pool().CountInactive(), 0);
}

TEST_F(SharedPoolTest, ACollectionTakenAfterItWasGivenBackWithItemsIsEmpty) {
    std::vector<int>* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    // The capacity is noted before the release, to show later that emptying the list did not free
    // its storage.
    const std::size_t capacity = list->capacity();
    ListPool<int>::Release(list);
    std::vector<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->capacity(), capacity);   // the storage is kept for reuse

    using Dictionary = DictionaryPool<int, std::string>;
    auto* map = Dictionary::Get();
    (*map)[1] = "one";
    Dictionary::Release(map);
    map = Dictionary::Get();
    EXPECT_TRUE(map->empty());
    Dictionary::Release(map);

    auto* set = HashSetPool<int>::Get();
    set->insert(4);
    HashSetPool<int>::Release(set);
    std::unordered_set<int>* scoped = nullptr;
    {
        PooledObject<std::unordered_set<int>> scope = HashSetPool<int>::Get(scoped);
        EXPECT_TRUE(scoped->empty());
        scoped->insert(5);
    }
    // The holder has returned the set, and a count of 1 means the same set served both uses. The 5
    // put in through the holder must be gone as well.
    EXPECT_EQ(HashSetPool<int>::Pool().CountInactive(), 1);
    set = HashSetPool<int>::Get();
    EXPECT_TRUE(set->empty());
    HashSetPool<int>::Release(set);
    ListPool<int>::Release(again);
}
