/*
 * Checks a pool that hands out copies of a prefab and takes them back, and an effect pool on top
 * of it whose items return by themselves. GetItem prefers a waiting copy and builds a new one only
 * when none waits; a released item is switched off and kept. Items know their pool, and that link
 * has to be cut when the pool is cleared or destroyed. Destroying takes effect at the end of a
 * frame, so several tests step one frame before they look.
 */
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "foundation/CustomGOPool.h"
#include "foundation/ParticleVfxPool.h"
#include "support/QuillfenTest.h"

using namespace Quillfen;
using Engine::SceneObject;

namespace {

class Coin final : public CustomPoolGO {};
class CoinPool final : public CustomGOPool<Coin> {};

class CustomGOPoolTest : public Test::QuillfenTest {
protected:
    // Members are initialised in the order they are declared, so the host has to stand before the
    // pool that is added to it.
    SceneObject* host = SceneObject::Create("CoinLayer");
    CoinPool* pool = host->AddComponent<CoinPool>();
    int built = 0;

    // The builder counts its calls, which lets a test tell a reused coin from a newly built one.
    // It captures the fixture, so the fixture must outlive the pool's use of the prefab.
    void SetUp() override {
        pool->SetPrefab(Engine::Prefab([this](SceneObject* parent) {
            SceneObject* coin = SceneObject::Create("Coin", parent);
            coin->AddComponent<Coin>();
            ++built;
            return coin;
        }));
    }
};

} // namespace

TEST_F(CustomGOPoolTest, GetItemCopiesTheTemplateActiveUnderThePoolAndReuseFollowsRelease) {
    Coin* coin = pool->GetItem();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(coin->Object().Parent(), host);
    EXPECT_TRUE(coin->Object().ActiveSelf());
    EXPECT_EQ(coin->Pool(), &pool->Pool());

    pool->ReleaseItem(coin);
    EXPECT_FALSE(coin->Object().ActiveSelf());
    EXPECT_EQ(pool->GetItem(), coin);
    EXPECT_TRUE(coin->Object().ActiveSelf());
    EXPECT_EQ(built, 1);
}

// A released item still knows its pool, so the second call reaches the pool and is refused there.
TEST_F(CustomGOPoolTest, AnItemGivesItselfBackThroughItsPoolAndTwiceIsRefused) {
    Coin* coin = pool->GetItem();
    coin->Pool()->Release(coin);
    EXPECT_EQ(pool->Pool().CountInactive(), 1);
    EXPECT_THROW(coin->Pool()->Release(coin), InvalidOperationError);
}

TEST_F(CustomGOPoolTest, ClearDestroysTheWaitingCopiesAndForgetsTheirPool) {
    Coin* waiting = pool->GetItem();
    Coin* out = pool->GetItem();
    pool->ReleaseItem(waiting);
    // The reference turns false once its target is gone, so it can be tested after the frame, when
    // the raw pointer may no longer be used.
    Engine::Ref<Coin> waitingRef(waiting);
    pool->Clear();
    EXPECT_EQ(waiting->Pool(), nullptr);
    Frames(1);
    EXPECT_FALSE(waitingRef);
    // Only the coin still handed out remains. Clear leaves it and its link to the pool alone.
    EXPECT_EQ(host->ChildCount(), 1u);
    EXPECT_EQ(out->Pool(), &pool->Pool());
}

TEST_F(CustomGOPoolTest, AnItemThatOutlivesItsPoolObjectNoLongerSeesThePool) {
    Coin* coin = pool->GetItem();
    // This has to come before the destroy, since children go down with their parent.
    coin->Object().SetParent(nullptr);   // moved out, so it survives the pool's object
    SceneObject::Destroy(host);
    Frames(1);
    EXPECT_EQ(coin->Pool(), nullptr);
}

TEST_F(CustomGOPoolTest, APoolWithoutATemplateOrWithTheWrongTemplateRaisesAndKeepsNoCopy) {
    SceneObject* other = SceneObject::Create("Bare");
    CoinPool* bare = other->AddComponent<CoinPool>();
    EXPECT_THROW(bare->GetItem(), InvalidOperationError);

    bare->SetPrefab(Engine::Prefab([](SceneObject* parent) { return SceneObject::Create("NoCoin", parent); }));
    // The copy is built before the missing component is noticed, so the failed call has to destroy
    // it again and leave it out of the pool's count.
    EXPECT_THROW(bare->GetItem(), InvalidOperationError);
    Frames(1);
    EXPECT_EQ(other->ChildCount(), 0u);
    EXPECT_EQ(bare->Pool().CountAll(), 0);
}

namespace {

class ParticleVfxTest : public Test::QuillfenTest {
protected:
    SceneObject* host = SceneObject::Create("VfxLayer");
    ParticleVfxPool* pool = host->AddComponent<ParticleVfxPool>();
    // Filled by the builder: index 0 is the 0.5 s emitter on the root and index 1 the 1.0 s one on
    // the child.
    std::vector<ParticleEmitter*> emitters;

    void SetUp() override {
        // The effect's component comes before its emitters, as a template builds it.
        pool->SetPrefab(Engine::Prefab([this](SceneObject* parent) {
            SceneObject* vfx = SceneObject::Create("Sparkle", parent);
            vfx->AddComponent<ParticleVfxPO>();
            emitters.push_back(vfx->AddComponent<ParticleEmitter>(0.5f));
            emitters.push_back(SceneObject::Create("Trail", vfx)->AddComponent<ParticleEmitter>(1.0f));
            return vfx;
        }));
    }
};

} // namespace

TEST_F(ParticleVfxTest, PlayStartsEveryEmitterAndReturnsToThePoolAfterTheLongestDuration) {
    ParticleVfxPO* vfx = pool->GetItem();
    // The longest emitter decides, and it sits on a child that was added after the effect's
    // component.
    EXPECT_FLOAT_EQ(vfx->Duration(), 1.0f);
    vfx->Play();
    for (ParticleEmitter* e : emitters) EXPECT_EQ(e->PlayCount(), 1);
    AdvanceSeconds(0.9);
    EXPECT_EQ(pool->Pool().CountInactive(), 0);
    EXPECT_TRUE(vfx->Object().ActiveSelf());
    // The total is now 1.1 s, just past the duration of 1.0 s.
    AdvanceSeconds(0.2);
    EXPECT_EQ(pool->Pool().CountInactive(), 1);
    EXPECT_FALSE(vfx->Object().ActiveSelf());
    EXPECT_EQ(pool->GetItem(), vfx);
}

TEST_F(ParticleVfxTest, AnEffectGivenBackEarlyIsNotGivenBackAgainWhenItsTimeIsUp) {
    ParticleVfxPO* vfx = pool->GetItem();
    vfx->Play();
    pool->ReleaseItem(vfx);
    // Runs well past the moment when the return set up by Play would have come due. A second
    // release would leave its message in the log.
    AdvanceSeconds(1.5);
    EXPECT_EQ(pool->Pool().CountInactive(), 1);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "already been released")) << log.Dump();
}

TEST_F(ParticleVfxTest, PlayingAgainCountsTheReturnFromTheLatestPlay) {
    ParticleVfxPO* vfx = pool->GetItem();
    vfx->Play();
    AdvanceSeconds(0.6);
    vfx->Play();
    AdvanceSeconds(0.6);
    // At 1.2 s the first play's return would already have fired. The second play began at 0.6 s,
    // so its return is due at 1.6 s, and the next step reaches 1.7 s.
    EXPECT_TRUE(vfx->Object().ActiveSelf());
    AdvanceSeconds(0.5);
    EXPECT_FALSE(vfx->Object().ActiveSelf());
    EXPECT_EQ(pool->Pool().CountInactive(), 1);
    EXPECT_EQ(emitters[0]->PlayCount(), 2);
}
