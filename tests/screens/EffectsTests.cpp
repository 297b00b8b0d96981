/*
 * Checks the moving effects: the coin rain, the click effect and two small components that are
 * attached through layout text. Rains start through UIHelper with an optional callback, which is
 * timed by the rain and not by its last coin, so report and landing are tested apart. Coins and
 * click effects come from pools, and the tests count copies to see that they are reused. Paths,
 * delays and durations are random, so checks use bounds or many draws instead of exact values.
 */
#include "ScreensTestSupport.h"

#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "screens/BezierRainUI.h"
#include "screens/ClickEffectItem.h"
#include "screens/GlobalClickEffectUI.h"
#include "screens/TrickButtonBreath.h"
#include "screens/TrickDelayShow.h"

#include <cmath>
#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::SceneObject;
using Engine::Vec2;

class EffectsTest : public ScreensTest {
protected:
    // Opens a rain and returns its screen, or null if it did not open. An empty function means no
    // report is wanted. The three frames run here already count as time passed when a test goes on
    // to advance the clock.
    BezierRainUI* Rain(int coinType, int num, Vec2 from, Vec2 to, std::function<void()> done) {
        UIHelper::OpenBezierRain(coinType, num, from.x, from.y, to.x, to.y, std::move(done));
        Frames(3);
        return dynamic_cast<BezierRainUI*>(UIHelper::GetUI(UINameCode::BezierRainUI));
    }
    // Returns the active coins, including those still waiting out their delay at scale zero. Coins
    // back in the pool are inactive and left out.
    static std::vector<BezierRainCoin*> Flying(BezierRainUI& rain) {
        std::vector<BezierRainCoin*> coins;
        rain.CoinPool()->Object().GetComponentsInChildren(coins, false);
        return coins;
    }
    // A tree built from a template text, under a fresh root.
    SceneObject* Build(const std::string& text) {
        auto made = Engine::Template::FromText(text, "test");
        EXPECT_TRUE(made.prefab) << made.error;
        // The tree has no parent, so the caller must destroy the root when done. A template that
        // fails to parse gives null after the failure is recorded.
        return made.prefab ? made.prefab.Instantiate(nullptr) : nullptr;
    }
};

TEST_F(EffectsTest, EveryControlPointSwingsBelowItsStartAtTheStartToTargetDistance) {
    const Vec2 from{-100, -200}, to{20, 560};
    // For these points the distance is hypot(120, 760), about 769.4. Each control point must lie
    // on the circle of that radius around the start, in the part far enough below it.
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    bool left = false, right = false;
    // One draw falls on one side only, so many are needed to see both left and right.
    for (int i = 0; i < 500; ++i) {
        const Vec2 c = BezierRainUI::GetRandomControlPoint(from, to);
        EXPECT_LE(c.y, from.y - d * std::sin(BezierRainUI::QuaterPiAngle) + 0.01f);
        EXPECT_NEAR(std::hypot(c.x - from.x, c.y - from.y), d, 0.05f);
        left = left || c.x < from.x;
        right = right || c.x > from.x;
    }
    EXPECT_TRUE(left && right) << "both sides are drawn";
}

TEST_F(EffectsTest, APathHasTenPointsFromStartToTargetAndStandsStillWhenTheyMeet) {
    const Vec2 from{0, 0}, control{-50, -80}, to{100, 300};
    const auto path = BezierRainUI::SamplePath(from, control, to);
    ASSERT_EQ(path.size(), 10u);
    EXPECT_FLOAT_EQ(path.front().x, 0);
    EXPECT_FLOAT_EQ(path.back().y, 300);
    // The cubic with its last two points at the target, at t = 1/3.
    const float t = 1.0f / 9 * 3, u = 1 - t;
    // With t = 1/3 the control point weighs 4/9 and the target 7/27, while the start at the origin
    // adds nothing. That gives x = -22.22 + 25.93 = 3.70 and y = -35.56 + 77.78 = 42.22.
    EXPECT_NEAR(path[3].x, 3 * u * u * t * -50 + (3 * u * t * t + t * t * t) * 100, 0.01f);
    EXPECT_NEAR(path[3].y, 3 * u * u * t * -80 + (3 * u * t * t + t * t * t) * 300, 0.01f);

    // With start and target equal the distance is zero, so the control point falls on the start
    // too and the whole path is one point.
    const Vec2 still{40, 40};
    for (Vec2 p : BezierRainUI::SamplePath(still, BezierRainUI::GetRandomControlPoint(still, still), still)) {
        EXPECT_FLOAT_EQ(p.x, 40);
        EXPECT_FLOAT_EQ(p.y, 40);
    }
}

TEST_F(EffectsTest, ARainReportsOnceAfterOneAndAHalfSecondsWhileLateCoinsStillFly) {
    int done = 0;
    BezierRainUI* rain = Rain(3, 15, {0, -100}, {40, 600}, [&] { ++done; });
    ASSERT_NE(rain, nullptr) << log.Dump();
    auto coins = Flying(*rain);
    ASSERT_EQ(coins.size(), 15u);
    bool invisibleAtFirst = false;
    // With at most 0.5 of delay and 1.5 of flight, the last coin can land 2 seconds after the
    // start, later than the report at 1.5.
    for (BezierRainCoin* coin : coins) {
        EXPECT_GE(coin->Duration(), 1.0f);
        EXPECT_LE(coin->Duration(), 1.5f);
        EXPECT_LE(coin->Delay(), 0.5f);
        EXPECT_EQ(coin->Object().Child(0)->GetComponent<Engine::Label>()->Text(), "<sprite=3>");
        invisibleAtFirst = invisibleAtFirst || coin->Object().Rect().scale.x == 0;
    }
    EXPECT_TRUE(invisibleAtFirst) << "a coin waiting out its delay is not shown";
    // Stops just short of the report, then just past it. The further 0.6 brings the total to 2.15,
    // when all coins must have landed without a second report.
    AdvanceSeconds(1.4);
    EXPECT_EQ(done, 0);
    AdvanceSeconds(0.15);
    EXPECT_EQ(done, 1);
    AdvanceSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Flying(*rain).empty()) << "every coin is back in the pool within 2 seconds";
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::BezierRainUI)) << "the rain screen stays open";

    // The next rain reuses the copies: no new scene objects once the pool is warm.
    Rain(0, 15, {0, 0}, {0, 500}, {});
    EXPECT_EQ(rain->CoinPool()->Pool().CountAll(), 15);
}

TEST_F(EffectsTest, ACoinEndsAtItsTargetAndARainOfNoCoinsStillReports) {
    int done = 0;
    BezierRainUI* rain = Rain(1, 1, {0, 0}, {200, 300}, {});
    BezierRainCoin* coin = Flying(*rain).at(0);
    // Longer than the greatest delay of 0.5, so the coin must be moving and visible whatever delay
    // it drew.
    AdvanceSeconds(0.55);
    EXPECT_EQ(coin->Object().Rect().scale.x, 1) << "shown once it moves";
    AdvanceSeconds(1.5);   // at most 0.5 of delay and 1.5 of flight
    // The landed coin is inactive but kept by the pool, so the pointer still works and its last
    // position can be read.
    EXPECT_FALSE(coin->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(coin->Object().Rect().anchoredPosition.x, 200);
    EXPECT_FLOAT_EQ(coin->Object().Rect().anchoredPosition.y, 300);

    // Zero and negative counts throw no coins, but the caller may be waiting for the report, so
    // each of the two must still give one.
    Rain(3, 0, {0, 0}, {1, 1}, [&] { ++done; });
    Rain(3, -4, {0, 0}, {1, 1}, [&] { ++done; });
    AdvanceSeconds(1.6);
    EXPECT_EQ(done, 2);
}

TEST_F(EffectsTest, ARainInTheAirWhenTheRunEndsReportsThenAndOnlyThen) {
    int done = 0;
    BezierRainUI* rain = Rain(3, 15, {0, 0}, {0, 400}, [&] { ++done; });
    Rain(3, 2, {0, 0}, {0, 400}, {});
    // The second rain has no callback and is not counted, so one report is pending though two
    // rains are in the air.
    EXPECT_EQ(rain->PendingCallbackCount(), 1u);
    // Shutting down must deliver the pending report at once and forget it, so that advancing past
    // the usual 1.5 seconds finds nothing left to call.
    Engine::Engine::Instance().Shutdown();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rain->PendingCallbackCount(), 0u);
    AdvanceSeconds(2);
    EXPECT_EQ(done, 1) << "the landing of that rain does not report a second time";
}

TEST_F(EffectsTest, ARainScreenWithoutItsCoinPoolIsLoggedAndStillReports) {
    // This layout has the screen component but no _pool, and it must be written before the rain
    // first opens. No coins can fly, yet the caller still gets its report on time.
    WriteFile(overlay.Path() / "resources" / "UIs" / "Common" / "BezierRainUI.json",
              R"({"name": "BezierRainUI", "components": [{"type": "BezierRainUI"}]})");
    int done = 0;
    ASSERT_NE(Rain(3, 15, {0, 0}, {0, 400}, [&] { ++done; }), nullptr) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "lacks _pool")) << log.Dump();
    AdvanceSeconds(1.6);
    EXPECT_EQ(done, 1);
}

TEST_F(EffectsTest, AClickEffectPlaysAtItsPointAndGoesBackToThePool) {
    auto* layer = Open<GlobalClickEffectUI>(UINameCode::GlobalClickEffectUI);
    ASSERT_NE(layer, nullptr) << log.Dump();
    layer->PlayClickEffect({120, -40});
    ASSERT_NE(layer->Pool(), nullptr);
    EXPECT_EQ(layer->Pool()->CountActive(), 1);
    ClickEffectItem* item = nullptr;
    std::vector<ClickEffectItem*> items;
    // Inactive copies are left out, so a single result is the effect now playing.
    layer->Object().GetComponentsInChildren(items, false);
    ASSERT_EQ(items.size(), 1u);
    item = items[0];
    EXPECT_FLOAT_EQ(item->Object().Rect().anchoredPosition.x, 120);
    ASSERT_NE(item->Animator(), nullptr);
    EXPECT_EQ(item->Animator()->CurrentClip(), "newAnimation");
    // Outlasts the clip, after which the item must switch itself off and return to the pool.
    AdvanceSeconds(0.5);
    EXPECT_FALSE(item->Object().ActiveSelf());
    EXPECT_EQ(layer->Pool()->CountInactive(), 1);
    layer->PlayClickEffect({0, 0});
    EXPECT_EQ(layer->Pool()->CountAll(), 1) << "the same copy again";
}

TEST_F(EffectsTest, DelayShowHidesItsTargetsForTwoGameSecondsAndBreathTurnsItsPlayerOn) {
    // The list holds a direct child, a nested path and a name that does not exist. The missing one
    // is logged and must not keep the others from being hidden.
    SceneObject* root = Build(R"({"name": "Root", "components": [{"type": "TrickDelayShow", "_targetList": ["A", "B/C", "Missing"]}],
        "children": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]},
                     {"name": "Button", "components": [
                        {"type": "AnimationPlayer", "clips": "Animations/Effects.json", "play": "breath", "loop": true},
                        {"type": "TrickButtonBreath"}]}]})");
    ASSERT_NE(root, nullptr);
    Frames(1);
    EXPECT_FALSE(root->Find("A")->ActiveSelf());
    EXPECT_FALSE(root->Find("B/C")->ActiveSelf());
    // Hiding B/C must switch off C alone and leave its parent active.
    EXPECT_TRUE(root->Find("B")->ActiveSelf());
    EXPECT_TRUE(log.Contains("lacks Missing of _targetList")) << log.Dump();
    // With the frame above this is about 1.92 seconds, just before the targets return. The next
    // 0.15 takes it to about 2.07, just after.
    AdvanceSeconds(1.9);
    EXPECT_FALSE(root->Find("A")->ActiveSelf());
    AdvanceSeconds(0.15);
    EXPECT_TRUE(root->Find("A")->ActiveSelf());
    EXPECT_TRUE(root->Find("B/C")->ActiveSelf());

    auto* breath = root->Find("Button")->GetComponent<TrickButtonBreath>();
    ASSERT_NE(breath->Animator(), nullptr);
    EXPECT_TRUE(breath->Animator()->Enabled());
    EXPECT_TRUE(breath->Animator()->IsPlaying());
    EXPECT_EQ(breath->Animator()->CurrentClip(), "breath");
    Engine::SceneObject::Destroy(root);
}

// Without a _targetList the component has nothing to hide, so a child must stay active from the
// first frames on.
TEST_F(EffectsTest, DelayShowWithAnEmptyListChangesNothing) {
    SceneObject* root = Build(R"({"name": "Root", "components": [{"type": "TrickDelayShow"}], "children": [{"name": "A"}]})");
    Frames(2);
    EXPECT_TRUE(root->Find("A")->ActiveSelf());
    Engine::SceneObject::Destroy(root);
}

} // namespace
} // namespace Quillfen::Test
