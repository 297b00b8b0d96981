/*
 * Exercises how UIManager opens, hides and destroys screens, using a probe screen that records the
 * calls it gets. An open takes a bag and a callback, loads the template over the following frames
 * and puts the finished screen under its layer node; for a screen that already exists it finishes
 * within the call. A close or destroy asked for during loading takes effect after the screen has
 * opened. Several tests count the bags out of the pool, because each bag must end up with a living
 * screen or back in the pool, also when an open fails or is dropped.
 */
#include "UiTestSupport.h"

#include "engine/Engine.h"
#include "foundation/CoroutineExecuter.h"
#include "foundation/GenericPool.h"
#include "ui/UIHelper.h"

namespace Quillfen::Test {
namespace {

using Engine::SceneObject;
// Registered by the fixture for each test. Further screens use codes 41 to 45, and 99 stands for a
// code without an entry.
constexpr int kProbe = 40;

class UIManagerTest : public UiTest {
protected:
    UIManagerTest() { AddScreen(kProbe, "ProbeUI", 3, ProbeTemplate("ProbeUI")); }

    // Takes a bag from the pool and hands it on filled. OpenUI takes it over from there, so a test
    // never gives it back itself.
    static UIExtraParam* Bag(const std::string& text) {
        UIExtraParam* bag = UIExtraParam::GetInstance();
        bag->PutExtra("text", text);
        return bag;
    }
};

TEST_F(UIManagerTest, OpensAScreenUnderItsLayerNodeOnceItsTemplateHasLoaded) {
    int callbacks = 0;
    UIManager::OpenUI(kProbe, Bag("first"), [&] { ++callbacks; });
    // OpenUI returns while the template is still loading; until that is done the code counts as
    // loading and GetUI gives null.
    EXPECT_TRUE(UIManager::IsLoading(kProbe));
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);

    Frames(3);
    ProbeUI* probe = Probe(kProbe);
    ASSERT_NE(probe, nullptr) << log.Dump();
    EXPECT_TRUE(UIManager::IsUIOpen(kProbe));
    EXPECT_FALSE(UIManager::IsLoading(kProbe));
    EXPECT_EQ(probe->UICode(), kProbe);
    EXPECT_EQ(probe->lastText, "first");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(probe->Object().Parent(), UIManager::UICanvas()->Child(3));
    EXPECT_EQ(probe->Object().Rect().anchoredPosition, (Engine::Vec2{0, 0}));
    // OnUIOpen runs before the screen is registered; OnUIStart before its first frame.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"awake", "enable", "open:unregistered", "start"}));
}

TEST_F(UIManagerTest, TwoOpensInOneFrameMakeOneScreenWithTheFirstBagAndCallback) {
    std::vector<std::string> callbacks;
    UIManager::OpenUI(kProbe, Bag("first"), [&] { callbacks.push_back("first"); });
    // This request arrives while the first is loading and is dropped whole, so neither its bag nor
    // its callback may be used.
    UIManager::OpenUI(kProbe, Bag("second"), [&] { callbacks.push_back("second"); });
    Frames(3);

    std::vector<UIBase*> screens;
    // Counts the screens under the layer node instead of asking the registry, which holds one per
    // code and would not reveal a second object.
    UIManager::UICanvas()->Child(3)->GetComponentsInChildren(screens);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(Probe(kProbe)->lastText, "first");
    EXPECT_EQ(callbacks, std::vector<std::string>{"first"});
    // The dropped request's bag went back to the pool rather than being lost.
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 1);
}

TEST_F(UIManagerTest, AnOpenStoppedWhileItsTemplateLoadsGivesItsBagBack) {
    UIManager::OpenUI(kProbe, Bag("never shown"));
    ASSERT_TRUE(UIManager::IsLoading(kProbe));
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 1);
    // The routines stop before the template came, as at the end of a run.
    Engine::Engine::Instance().Routines().StopAllOf(&CoroutineExecuter::Instance());
    // After this single step the bag must be back, although no screen ever took it.
    Engine::Engine::Instance().Routines().Step();
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 0);
}

TEST_F(UIManagerTest, ACloseDuringLoadingOpensTheScreenAndThenHidesIt) {
    bool called = false;
    UIManager::OpenUI(kProbe, [&] { called = true; });
    // There is no screen to hide yet, so the request has to wait. The screen still opens in full,
    // callback included, and is hidden after that.
    UIManager::CloseUI(kProbe);
    Frames(3);

    ProbeUI* probe = Probe(kProbe);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(probe->opens, 1);
    EXPECT_FALSE(UIManager::IsUIOpen(kProbe));
    EXPECT_EQ(probe->calls.back(), "disable");
}

TEST_F(UIManagerTest, ADestroyDuringLoadingOpensTheScreenAndThenDestroysIt) {
    bool called = false;
    UIManager::OpenUI(kProbe, [&] { called = true; });
    UIManager::DestroyUI(kProbe);
    Frames(3);

    EXPECT_TRUE(called);
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);
    // The list is static because the probe is gone by now; its entry says that the bag had already
    // been returned when the probe was destroyed.
    EXPECT_EQ(ProbeUI::s_destroyed, std::vector<std::string>{"bag returned"});
    std::vector<UIBase*> screens;
    // An empty registry does not prove that the object is gone, so the canvas is searched as well.
    UIManager::UICanvas()->GetComponentsInChildren(screens, true);
    EXPECT_TRUE(screens.empty());
}

TEST_F(UIManagerTest, ReopeningAHiddenScreenActivatesTheSameObjectWithTheNewBag) {
    UIManager::OpenUI(kProbe, Bag("first"));
    Frames(3);
    ProbeUI* probe = Probe(kProbe);
    UIExtraParam* firstBag = probe->ExtraParam();
    UIManager::CloseUI(kProbe);
    EXPECT_FALSE(UIManager::IsUIOpen(kProbe));

    bool called = false;
    UIManager::OpenUI(kProbe, Bag("second"), [&] { called = true; });
    // The screen exists, so the open is done when OpenUI returns.
    EXPECT_TRUE(called);
    EXPECT_EQ(Probe(kProbe), probe);
    EXPECT_TRUE(UIManager::IsUIOpen(kProbe));
    EXPECT_EQ(probe->lastText, "second");
    EXPECT_EQ(probe->opens, 2);
    // The second bag was taken from the pool while the first was still out, so the two must
    // differ. The old pointer is only compared, never read, since its bag now belongs to the pool.
    EXPECT_NE(probe->ExtraParam(), firstBag);
    // Closing gives the disable, reopening the enable and the open. This time the screen is
    // already registered when OnUIOpen runs, unlike at a first open.
    EXPECT_EQ(std::vector<std::string>(probe->calls.end() - 3, probe->calls.end()),
              (std::vector<std::string>{"disable", "enable", "open:registered"}));
    // The replaced bag was emptied and went back: only the screen's bag is out.
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 1);
}

TEST_F(UIManagerTest, ReopeningWithoutABagEmptiesTheScreensBag) {
    UIManager::OpenUI(kProbe, Bag("first"));
    Frames(3);
    UIManager::OpenUI(kProbe);
    EXPECT_EQ(Probe(kProbe)->lastText, "");
    // The screen keeps a bag even when the open brings none, so reading ExtraParam needs no null
    // check here.
    EXPECT_TRUE(Probe(kProbe)->ExtraParam()->IsEmpty());
}

TEST_F(UIManagerTest, ALayerBeyondTheLayerNodesGoesToTheTopNode) {
    // Layer 12 has no node of its own. The open logs an error but goes on, and the screen lands
    // under child 9.
    AddScreen(41, "HighUI", 12, ProbeTemplate("HighUI"));
    UIManager::OpenUI(41);
    Frames(3);
    ASSERT_NE(Probe(41), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]UIManager: layer too lager! uiName=HighUI"));
    EXPECT_EQ(Probe(41)->Object().Parent(), UIManager::UICanvas()->Child(9));
}

// One way for an open to fail, with the line it must log. The table of cases further down fills it
// in.
struct FailureCase {
    // Becomes part of the test's name, so gtest allows only letters, digits and underscores, and
    // no two cases may share it.
    std::string name;
    int code;
    std::string file;         // written at UIs/Test/<UIName>.json, none when empty
    std::string bundle;
    std::string expectedLine;
    // True only for the case whose template loads but holds no screen component; the other
    // failures end without the callback.
    bool callbackCalled;
};

// Joins the fixture with gtest's parameter interface, so every case starts with the probe screen
// registered and its template in place for the second open.
class UIManagerFailureTest : public UIManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UIManagerFailureTest, IsLoggedWithItsLineAndALaterOpenTriesAgain) {
    const FailureCase& c = GetParam();
    // Code 99 is left without an entry to reach the missing configuration. The other cases get an
    // entry for BadUI on layer 2, the layer checked for leftovers below.
    if (c.code != 99) UIManager::UIConfigs()[c.code] = UIConfigObject{"BadUI", "UIs/Test", c.bundle, 2};
    if (!c.file.empty()) WriteFile(overlay.Path() / "UIs/Test/BadUI.json", c.file);

    bool called = false;
    // A bag is passed although no screen will come to own it, so that the pool count below can
    // show whether the failed open gave it back.
    UIManager::OpenUI(c.code, UIExtraParam::GetInstance(), [&] { called = true; });
    Frames(3);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, c.expectedLine)) << log.Dump();
    EXPECT_EQ(called, c.callbackCalled);
    EXPECT_EQ(UIManager::GetUI(c.code), nullptr);
    EXPECT_FALSE(UIManager::IsLoading(c.code));
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 0) << "the unused bag went back";
    // Matters most for the NoUIBase case, whose template is well formed and fails only for want of
    // a screen component.
    EXPECT_EQ(UIManager::UICanvas()->Child(2)->ChildCount(), 0u) << "no unmanaged object is left on the layer";

    // Nothing of the failed open is left in the way of the next one.
    UIManager::UIConfigs()[c.code] = UIConfigObject{"ProbeUI", "UIs/Test", "", 2};
    // The same code now leads to a good template. If the failed open had left the code marked as
    // loading, this request would be dropped like the second of two opens.
    UIManager::OpenUI(c.code);
    Frames(3);
    EXPECT_NE(Probe(c.code), nullptr);
}

// A missing file, broken JSON and an unknown component all log the same line, so the log does not
// tell them apart. The lines for a missing configuration and for a bundle carry the code instead
// of the screen's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIManagerFailureTest,
    ::testing::Values(
        FailureCase{"NoConfiguration", 99, "", "", "[ZZ]UIManager: no ui config;99", false},
        FailureCase{"MissingTemplate", 42, "", "", "[ZZ]UIManager: cannot find ui prefab; uiName=BadUI", false},
        FailureCase{"BrokenJson", 42, "{\"name\": ", "", "[ZZ]UIManager: cannot find ui prefab; uiName=BadUI", false},
        FailureCase{"UnknownComponent", 42, R"({"name":"BadUI","components":[{"type":"NoSuchUI"}]})", "",
                    "[ZZ]UIManager: cannot find ui prefab; uiName=BadUI", false},
        FailureCase{"NoUIBase", 42, R"({"name":"BadUI"})", "", "[ZZ]UIManager: no UIBase Attached; uiName=BadUI", true},
        FailureCase{"Bundle", 42, "", "screens.bundle", "[ZZ]UIManager: request assetbundle  == null; uiName=42",
                    false}),
    [](const auto& test) { return test.param.name; });

TEST_F(UIManagerTest, DestroySelfWithoutACodeLogsAndLeavesTheObjectAlone) {
    SceneObject* loose = SceneObject::Create("Loose");
    // Made without the manager, so the screen was never given a code and DestroySelf has nothing
    // to look up.
    auto* screen = loose->AddComponent<ProbeUI>();
    screen->DestroySelf();
    // A destroy takes effect with the frame, so without this one the check that the object
    // survived would prove little.
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]ZZ[UIBase]: did not set UINameCode"));
    EXPECT_FALSE(loose->IsDestroyed());
}

TEST_F(UIManagerTest, DestroyingAScreenDisablesItThenReturnsItsBagThenCallsOnUIDestroy) {
    UIManager::OpenUI(kProbe, Bag("x"));
    Frames(3);
    ProbeUI* probe = Probe(kProbe);
    probe->DestroySelf();
    // The registry forgets the screen at once, before any frame has run; what the probe recorded
    // is read only after the next one.
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);
    Frames(1);
    EXPECT_EQ(ProbeUI::s_destroyed, std::vector<std::string>{"bag returned"});
    EXPECT_EQ(GenericPool<UIExtraParam>::Pool().CountActive(), 0);
}

TEST_F(UIManagerTest, AnErrorInOnUIOpenIsLoggedAndTheScreenStillOpensAndRegisters) {
    AddScreen(43, "ProbeUI", 2, ProbeTemplate("ProbeUI"));
    bool called = false;
    // The first open has to succeed, because throwOnOpen can be set only on a probe that exists.
    // The error then comes from the reopen, which runs within the call, so the checks need no
    // frames.
    UIManager::OpenUI(43);
    Frames(3);
    Probe(43)->throwOnOpen = true;
    UIManager::OpenUI(43, [&] { called = true; });
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "probe refuses to open"));
    EXPECT_TRUE(called);
    EXPECT_TRUE(UIManager::IsUIOpen(43));
}

TEST_F(UIManagerTest, CloseAllHidesEveryScreenAndDestroyAllEmptiesTheRegistry) {
    AddScreen(44, "OtherUI", 2, ProbeTemplate("OtherUI"));
    UIManager::OpenUI(kProbe);
    UIManager::OpenUI(44);
    Frames(3);
    UIManager::CloseAllUI();
    EXPECT_FALSE(UIManager::IsUIOpen(kProbe));
    EXPECT_FALSE(UIManager::IsUIOpen(44));
    // Closing only hides a screen: it stays registered and can be reopened. DestroyAll takes both
    // out of the registry at once, and the frame after it lets the probes record their end.
    EXPECT_NE(UIManager::GetUI(44), nullptr);
    UIManager::DestroyAll();
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);
    EXPECT_EQ(UIManager::GetUI(44), nullptr);
    Frames(1);
    EXPECT_EQ(ProbeUI::s_destroyed.size(), 2u);
}

TEST_F(UIManagerTest, ARoutineWaitingOnTheOpenResumesOnceTheScreenIsOpen) {
    // OpenUIAsync takes a UINameCode and not a bare number, so the probe borrows the entry of
    // HomeUI.
    UIManager::UIConfigs()[ToInt(UINameCode::HomeUI)] = UIConfigObject{"ProbeUI", "UIs/Test", "", 1};
    bool resumed = false, openWhenResumed = false;
    // The lambda captures by reference, and the coroutine reaches those captures through the
    // lambda object. It therefore has to be a named local that lives until the routine has
    // finished; a temporary would be gone at the first resume.
    auto waiter = [&]() -> Engine::Routine {
        co_await UIHelper::OpenUIAsync(UINameCode::HomeUI);
        resumed = true;
        openWhenResumed = UIHelper::IsUIOpen(UINameCode::HomeUI);
    };
    CoroutineExecuter::Instance().StartRoutine(waiter());
    // The routine is held at its co_await, as the template cannot have loaded before a frame has
    // run.
    EXPECT_FALSE(resumed);
    Frames(3);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(openWhenResumed);
}

TEST_F(UIManagerTest, TheDriverFindsOpenScreensByClassAndListsThemAll) {
    AddScreen(44, "OtherUI", 2, ProbeTemplate("OtherUI"));
    UIManager::OpenUI(44);
    UIManager::OpenUI(kProbe);
    Frames(3);
    UIManager::CloseUI(44);
    std::vector<std::string> lines;
    UIManager::ForEachScreen([&](int code, UIBase& ui) {
        lines.push_back(ui.ClassName() + " " + std::to_string(code) + (UIManager::IsUIOpen(code) ? " open" : " hidden"));
    });
    // Code 44 was opened first but is listed second, so the order follows the codes. Both lines
    // say ProbeUI because the class is named, not the screen, and hidden screens are listed too.
    EXPECT_EQ(lines, (std::vector<std::string>{"ProbeUI 40 open", "ProbeUI 44 hidden"}));
    EXPECT_EQ(UIManager::FindOpenScreen("ProbeUI"), UIManager::GetUI(kProbe));
    EXPECT_EQ(UIManager::FindOpenScreen("HomeUI"), nullptr);
}

TEST_F(UIManagerTest, AScreenDestroyedBehindTheManagersBackIsForgottenAndOpensAfresh) {
    UIManager::OpenUI(kProbe);
    Frames(3);
    // Goes round DestroyUI, so the manager is not told. It must notice by itself and return null
    // instead of a pointer to a destroyed screen.
    SceneObject::Destroy(&Probe(kProbe)->Object());
    Frames(1);
    EXPECT_EQ(UIManager::GetUI(kProbe), nullptr);
    UIManager::OpenUI(kProbe);
    Frames(3);
    EXPECT_NE(Probe(kProbe), nullptr);
}

} // namespace
} // namespace Quillfen::Test

namespace Quillfen::Test {
namespace {

TEST_F(UIManagerTest, AScreenInABundleOpensFromTheBundleFolder) {
    WriteFile(overlay.Path() / "bundles/screens/BundledUI.json", ProbeTemplate("BundledUI").dump());
    // With a bundle named, the template is looked up as folder, bundle, then screen name: bundles,
    // screens, BundledUI.json, which is where the line above wrote it.
    UIManager::UIConfigs()[45] = UIConfigObject{"BundledUI", (overlay.Path() / "bundles").string(), "screens", 2};
    UIManager::OpenUI(45);
    Frames(4);
    ASSERT_NE(Probe(45), nullptr) << log.Dump();
    EXPECT_EQ(Probe(45)->Object().Name(), "BundledUI");
}

} // namespace
} // namespace Quillfen::Test
