/*
 * Builds small UI trees under one canvas, from JSON templates or in code, and checks the pieces
 * that screens are made of: component creation, lookup by name, rectangles, slider input, rich
 * text and tweens. Template text goes through Template::FromText, which gives a prefab or an
 * error, and Instantiate then makes the objects, with their components coming from the factories
 * in ComponentRegistry. The tween tests advance frames themselves, so they decide how much time
 * passes. The parsing, easing and path tests need no scene and use plain TEST.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "support/QuillfenTest.h"
#include "support/CanvasSize.h"

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

class UiTest : public Test::QuillfenTest {
protected:
    // Made by a member initializer, so the canvas stands before a test body starts. The pixel
    // numbers expected below depend on its reference size, which works out as 750 by 1334.
    SceneObject* canvas = [] {
        SceneObject* c = SceneObject::Create("UI Canvas");
        c->AddComponent<Canvas>()->referenceSize = Quillfen::Test::DesignCanvas().Size();
        return c;
    }();
};

// Binds to a child by name in Awake, as screens do.
class Binder : public Component {
public:
    Label* bound = nullptr;
    void Awake() override {
        if (SceneObject* t = Object().Find("Title")) bound = t->GetComponent<Label>();
    }
};

} // namespace

// Binder looks for Title once, in its own Awake, and sits on the parent. A bound label therefore
// proves that the child and its Label were there before the parent woke.
TEST_F(UiTest, ATemplateBuildsItsWholeTreeBeforeAnyAwakeRuns) {
    ComponentRegistry::Register("Binder", [](SceneObject& o, const nlohmann::json&) { return o.AddComponent<Binder>(); });
    auto result = Template::FromText(R"({"name":"Screen","components":[{"type":"Binder"}],
        "children":[{"name":"Title","components":[{"type":"Label","text":"第1关","fontSize":40,"color":"#FF0000"}]},
                    {"name":"Go","active":false,"components":[{"type":"Image","fillMethod":"radial","fill":0.25},
                                                             {"type":"Button","arg":3}]}]})",
                                     "Screen");
    ASSERT_TRUE(result.prefab) << result.error;
    SceneObject* screen = result.prefab.Instantiate(canvas);
    ASSERT_NE(screen, nullptr);
    auto* binder = screen->GetComponent<Binder>();
    ASSERT_NE(binder->bound, nullptr);
    EXPECT_EQ(binder->bound->text, "第1关");
    EXPECT_FLOAT_EQ(binder->bound->color.r, 1.0f);
    SceneObject* go = screen->Find("Go");
    // Find returns the child although the template made it inactive, so the checks on its
    // components can go on.
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetComponent<Button>()->arg, 3);
    EXPECT_FLOAT_EQ(go->GetComponent<Image>()->fillAmount, 0.25f);
}

// The cell's position, word and active flag are all changed before the copy is made. Origin leads
// back to the part of the template the cell came from, so the copy shows 5, "字" and inactive again
// rather than 100, "changed" and active.
TEST_F(UiTest, AnObjectBuiltFromATemplateCopiesAsTheTemplateMadeItNotAsItWasChanged) {
    auto result = Template::FromText(R"({"name":"Board","children":[
        {"name":"Cell","rect":{"pos":[5,6]},"components":[{"type":"Button","arg":2}],
         "children":[{"name":"Word","active":false,"components":[{"type":"Label","text":"字"}]}]}]})",
                                     "Board");
    SceneObject* board = result.prefab.Instantiate(canvas);
    SceneObject* cell = board->Child(0);
    cell->Rect().anchoredPosition = {100, 100};
    cell->Find("Word")->GetComponent<Label>()->SetText("changed");
    cell->Find("Word")->SetActive(true);

    SceneObject* copy = cell->Origin().Instantiate(board);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), board);
    EXPECT_EQ(board->ChildCount(), 2u);
    EXPECT_FLOAT_EQ(copy->Rect().anchoredPosition.x, 5);
    EXPECT_EQ(copy->GetComponent<Button>()->arg, 2);
    EXPECT_EQ(copy->Find("Word")->GetComponent<Label>()->text, "字");
    EXPECT_FALSE(copy->Find("Word")->ActiveSelf());
    // An object that no template made has an empty origin, which tests as false, so a caller can
    // check before it copies.
    EXPECT_FALSE(SceneObject::Create("made in code")->Origin());
}

TEST_F(UiTest, AGameTypeNamedLikeABuiltInReplacesOnlyThatOne) {
    // Registered before any template is read, as a game's boot does.
    ComponentRegistry::Register("Image", [](SceneObject& o, const nlohmann::json&) { return o.AddComponent<Binder>(); });
    auto result = Template::FromText(R"({"name":"Screen","children":[
        {"name":"Title","components":[{"type":"Label","text":"第1关"}]},
        {"name":"Go","components":[{"type":"Image"},{"type":"Button"}]}]})",
                                     "Screen");
    SceneObject* screen = result.prefab.Instantiate(canvas);
    // The registry outlives this test, and ASSERT_NE leaves the test body when it fails. Restoring
    // before the first assertion keeps the replaced Image from reaching later tests.
    ComponentRegistry::RegisterBuiltIns();   // the next tests get the built-in Image back
    ASSERT_NE(screen, nullptr) << result.error;
    EXPECT_NE(screen->Find("Title")->GetComponent<Label>(), nullptr);
    EXPECT_NE(screen->Find("Go")->GetComponent<Button>(), nullptr);
    EXPECT_NE(screen->Find("Go")->GetComponent<Binder>(), nullptr);
    // The factory registered under "Image" added a Binder, so no Image component may be found
    // beside it; Label and Button still come from their own factories.
    EXPECT_EQ(screen->Find("Go")->GetComponent<Image>(), nullptr);
}

TEST_F(UiTest, ABrokenTemplateBuildsNothingAndSaysWhere) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Each error is a fragment looked for inside the message, not the whole of it. The Nope case
    // also fixes the path form, A/B for child B of A, and the last case nests 100,000 arrays, so
    // the depth limit has to stop the reading long before the end.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"components":[]})", "needs a \"name\""},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]})", "A/B: unknown component type Nope"},
        {R"({"name":"A","rect":{"pos":[1]}})", "\"pos\" must be a pair of numbers"},
        {R"({"name":"A","active":"yes"})", "\"active\" must be true or false"},
        {R"({"name":"A","extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         "T: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        auto result = Template::FromText(c.text, "T");
        EXPECT_FALSE(result.prefab) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

// The deep Title is created first on purpose: a plain depth-first search in creation order would
// meet it before the direct child and return the wrong object.
TEST_F(UiTest, FindBelowTakesAPathOrANameAmongTheChildrenBeforeOneDeeperInactiveIncluded) {
    SceneObject* deep = SceneObject::Create("Title", SceneObject::Create("a", SceneObject::Create("panel", canvas)));
    SceneObject* child = SceneObject::Create("Title", canvas);
    child->SetActive(false);
    SceneObject* other = SceneObject::Create("Other", SceneObject::Create("b", canvas));
    EXPECT_EQ(canvas->FindBelow("Title"), child);   // a child of that name, though inactive and added later
    EXPECT_EQ(canvas->FindBelow("panel/a/Title"), deep);
    EXPECT_EQ(canvas->FindBelow("Other"), other);
    EXPECT_EQ(canvas->FindBelow("a/Title"), nullptr);   // a path starts at the object's own children
    EXPECT_EQ(canvas->FindBelow("missing"), nullptr);
}

TEST_F(UiTest, AnchoredRectsLandWhereTheLayoutSays) {
    SceneObject* full = SceneObject::Create("full", canvas);
    full->Rect().anchorMin = {0, 0};
    full->Rect().anchorMax = {1, 1};
    full->Rect().sizeDelta = {0, 0};
    SceneObject* button = SceneObject::Create("button", full);
    button->Rect().anchorMin = button->Rect().anchorMax = {0.5f, 0};
    button->Rect().anchoredPosition = {0, 120};
    button->Rect().sizeDelta = {400, 100};
    // The button hangs from the middle of the bottom edge and is centred on its anchored position:
    // x = 750 / 2 - 400 / 2 = 175 and y = 120 - 100 / 2 = 70.
    Rect r = Layout::CanvasRect(*button);
    EXPECT_FLOAT_EQ(r.x, 175);
    EXPECT_FLOAT_EQ(r.y, 70);
    EXPECT_FLOAT_EQ(r.w, 400);
    EXPECT_FLOAT_EQ(r.h, 100);
    // Halving about the centre (375, 667) takes x from 175 to 375 - 200 / 2 = 275, and y from 70
    // to 667 - 597 / 2 = 368.5, which is the 333.5 + 35 expected below. The button's own rect is
    // unchanged; only its parent is scaled.
    full->Rect().scale = {0.5f, 0.5f};   // scaled about the centre of the canvas
    r = Layout::CanvasRect(*button);
    EXPECT_FLOAT_EQ(r.w, 200);
    EXPECT_FLOAT_EQ(r.x, 275);
    EXPECT_FLOAT_EQ(r.y, 333.5f + 35);
}

// A track 200 wide from x 275 to 475 of the canvas, its knob anchored at the left edge.
TEST_F(UiTest, ASliderTakesTheValueUnderAPressFollowsADragStepsByKeysAndTellsOnlyThePlayersChanges) {
    auto result = Template::FromText(R"({"name":"Level","rect":{"size":[200,40]},"components":[{"type":"Slider","max":100,"step":10}],
        "children":[{"name":"Fill","rect":{"anchorMin":[0,0.5],"anchorMax":[1,0.5],"size":[0,20]},
                     "components":[{"type":"Image","fillMethod":"horizontal"}]},
                    {"name":"Knob","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"size":[40,40]}}]})",
                                     "Level");
    ASSERT_TRUE(result.prefab) << result.error;
    SceneObject* level = result.prefab.Instantiate(canvas);
    auto* slider = level->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    std::vector<int> heard;
    slider->SetListener([&](int v) { heard.push_back(v); });
    const auto fill = [&] { return level->Find("Fill")->GetComponent<Image>()->fillAmount; };
    const auto knobX = [&] { return level->Find("Knob")->Rect().anchoredPosition.x; };

    // The listener is already set here, and 100 comes only once in the list at the end, from the
    // drag. This is how the test shows that SetValue stays silent.
    slider->SetValue(130);   // from code: clamped, shown, not told
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FLOAT_EQ(knobX(), 200.0f);
    // (325 - 275) / 200 of the range is 25. The step of 10 does not round a press; it counts only
    // for StepBy.
    slider->OnPointerDown({325, 667});   // a quarter along
    EXPECT_EQ(slider->Value(), 25);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_FLOAT_EQ(knobX(), 50.0f);
    slider->OnBeginDrag({325, 667});
    // OnDrag takes the movement since the last call, not a position: 40 of 200 units adds 20, so
    // 25 becomes 45. The vertical part has no effect.
    slider->OnDrag({40, 5});
    slider->OnDrag({500, 0});            // past the end: the top
    slider->OnDrag({-600, 0});           // past the start: 0
    EXPECT_EQ(slider->Value(), 0);
    slider->StepBy(1);
    slider->StepBy(-3);                  // below 0: stays at 0, and nothing is told
    slider->OnPointerDown({274, 600});   // left of the track: 0 again, no change
    // In order: the press gives 25, the drags 45, 100 and 0, StepBy(1) gives 10, and StepBy(-3)
    // gives the last 0, clamped from -20. Starting the drag where the press was and pressing left
    // of the track leave the value as it is, so they add nothing.
    EXPECT_EQ(heard, (std::vector<int>{25, 45, 100, 0, 10, 0}));
}

// Bad settings do not fail the template. The prefab is valid and the object is built; only the
// Slider is missing, so code that fetches it must expect null. The log line gives the template's
// name and the object's path.
TEST_F(UiTest, ASliderOfNoStepOrNoRangeIsLeftOutWithALineNamingIt) {
    for (const char* settings : {R"("max":0)", R"("step":0)", R"("max":"a")"}) {
        auto result = Template::FromText(std::string(R"({"name":"Level","components":[{"type":"Slider",)") + settings + "}]}",
                                         "Levels");
        ASSERT_TRUE(result.prefab) << result.error;
        SceneObject* level = result.prefab.Instantiate(canvas);
        EXPECT_EQ(level->GetComponent<Slider>(), nullptr) << settings;
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "template Levels: UI Canvas/Level: Slider:")) << log.Dump();
    }
}

// A tag that is understood starts a new run or is dropped, while one that is not stays in the text
// as written. PlainText follows the same rule: size and b vanish, but the malformed color=bad
// remains.
TEST(RichTextParse, SplitsRunsByTagAndKeepsUnknownMarkupAsText) {
    auto runs = RichText::Parse("还差<color=#FF3300>3</color>关<sprite name=\"coin\"><x>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "还差");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "3");
    ASSERT_TRUE(runs[1].color);
    EXPECT_FLOAT_EQ(runs[1].color->r, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].color->g, 0x33 / 255.0f);
    EXPECT_EQ(runs[2].text, "关");
    EXPECT_EQ(runs[3].sprite, "coin");
    EXPECT_EQ(runs[4].text, "<x>");
    EXPECT_EQ(RichText::PlainText("<size=40><b>第</b>1</size>关<color=bad>"), "第1关<color=bad>");
}

TEST(RichTextParse, TakesTheShortColourAndSpriteTagsOfTheGamesTexts) {
    // The broken <#zz> does not split the text around it, so it stays in the last run and the
    // count is 4. That run also has no colour, because </color> ended the earlier one.
    auto runs = RichText::Parse("02:05后<#c0401A>+1</color><sprite=power> +5<#zz>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "02:05后");
    EXPECT_EQ(runs[1].text, "+1");
    ASSERT_TRUE(runs[1].color);
    EXPECT_FLOAT_EQ(runs[1].color->r, 0xc0 / 255.0f);
    EXPECT_FLOAT_EQ(runs[1].color->b, 0x1A / 255.0f);
    EXPECT_EQ(runs[2].sprite, "power");
    EXPECT_EQ(runs[3].text, " +5<#zz>");
    EXPECT_FALSE(runs[3].color);
}

// "<sprite=3>" picks an icon of the label's sprite set by index (the coin rain's icons).
TEST(RichTextParse, ASpriteIndexPicksFromTheLabelsSpriteSet) {
    // Only a number from 0 up becomes an index, and then the name stays empty. "-1" is kept as a
    // name, and an empty value is not a sprite at all.
    auto runs = RichText::Parse("<sprite=power><sprite=3><sprite=-1><sprite=>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].spriteIndex);
    EXPECT_EQ(runs[1].spriteIndex, 3);
    EXPECT_TRUE(runs[1].sprite.empty());
    EXPECT_EQ(runs[2].sprite, "-1") << "not an index: a name";
    EXPECT_EQ(runs[3].text, "<sprite=>") << "no name: kept as text";

    Label label;
    label.spriteSet = {"rp", "dp", "cash", "power"};
    // The same icon is reached in two ways: index 3 is looked up in the set of four, and the name
    // is used directly. SpriteOf returns a pointer, which is null for a run of text or an index
    // outside the set, so callers must check it.
    EXPECT_EQ(*label.SpriteOf(runs[1]), "power");
    EXPECT_EQ(*label.SpriteOf(runs[0]), "power");
    EXPECT_EQ(label.SpriteOf(runs[3]), nullptr);
    TextRun past;
    past.spriteIndex = 4;
    EXPECT_EQ(label.SpriteOf(past), nullptr) << "an index past the set draws nothing";
}

TEST(TweenEasing, CubicEaseInIsTheCubeOfTheTime) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, t), t * t * t) << t;
}

TEST_F(UiTest, TweensReachTheirTargetAndAKilledOneNeverCompletes) {
    float value = -1;
    int completions = 0;
    Tween::To([&](float v) { value = v; }, 0.2f, 1.0f, 3.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    AdvanceSeconds(1.5);
    // Half of the 3 seconds has passed, so the linear value is 0.2 + 0.8 / 2 = 0.6. The tolerance
    // allows for time that advances in whole frames.
    EXPECT_NEAR(value, 0.6f, 0.02f);
    // This brings the total to 3.1 seconds, just past the end, so the value must stop at exactly 1
    // and not overshoot.
    AdvanceSeconds(1.6);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);

    float killed = 0;
    TweenHandle h = Tween::To([&](float v) { killed = v; }, 0, 1, 1).OnComplete([&] { ++completions; });
    Frames(3);
    h.Kill();
    AdvanceSeconds(2);
    EXPECT_LT(killed, 1.0f);
    // Both tweens count into the same variable, so it must still be 1, from the first tween, after
    // the killed one's full second has passed.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(UiTest, ATweenMadeInAnotherTweensCompletionFirstMovesInTheNextFrameByOneFrameOfTime) {
    int frame = 0, completedIn = 0;
    std::vector<std::pair<int, float>> moves;   // frame, value of the tween made on completion
    Tween::To([](float) {}, 0, 1, 0.05f).OnComplete([&] {
        completedIn = frame;
        Tween::To([&](float v) { moves.emplace_back(frame, v); }, 0, 1, 1).SetEase(Ease::Linear);
    });
    // The first tween lasts 0.05 seconds, so with frames of 0.02 it completes in frame 3, at 0.06.
    // The new one must wait for frame 4 and start with 0.02, without the 0.01 left over; frames 4
    // to 8 make five moves.
    for (frame = 1; frame <= 8; ++frame) Frames(1, 0.02f);
    ASSERT_EQ(completedIn, 3);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().first, completedIn + 1);
    EXPECT_NEAR(moves.front().second, 0.02f, 1e-5f);
    EXPECT_EQ(moves.size(), 5u);   // one move a frame from then on
}

TEST_F(UiTest, ALinkedTweenEndsQuietlyWithItsObject) {
    SceneObject* coin = SceneObject::Create("coin", canvas);
    int completions = 0;
    // The setter holds a bare pointer to the coin. SetLink ties the tween to that object, so it
    // stops with the coin instead of writing to a destroyed one, and OnComplete is not called.
    TweenHandle h = Tween::Path([coin](Vec2 p) { coin->Rect().anchoredPosition = p; }, {{0, 0}, {100, 200}, {300, 0}}, 1)
                        .SetLink(coin)
                        .OnComplete([&] { ++completions; });
    Frames(10);
    SceneObject::Destroy(coin);
    AdvanceSeconds(2);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
}

// The inner points mean different things by type: a Catmull-Rom path goes through (100, 200) at
// half time, while a Bezier path uses it as a control point and stays below it.
TEST(TweenPath, PathsStartAtTheFirstPointAndEndAtTheLast) {
    const std::vector<Vec2> points{{0, 0}, {100, 200}, {300, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom, PathType::Bezier}) {
        EXPECT_EQ(Tween::PointOnPath(points, type, 0), (Vec2{0, 0}));
        EXPECT_EQ(Tween::PointOnPath(points, type, 1), (Vec2{300, 0}));
    }
    EXPECT_EQ(Tween::PointOnPath(points, PathType::CatmullRom, 0.5f), (Vec2{100, 200}));   // passes through
    EXPECT_LT(Tween::PointOnPath(points, PathType::Bezier, 0.5f).y, 200);                  // only pulled towards
}

// A still scene keeps each size it worked out, and the next one works them out again.
TEST_F(UiTest, AStillSceneKeepsSizesUntilItEndsAndTheNextOneSeesChanges) {
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->Rect().sizeDelta = {400, 300};
    SceneObject* row = SceneObject::Create("Row", panel);
    row->Rect().anchorMin = {0, 0};
    row->Rect().anchorMax = {1, 0};
    row->Rect().sizeDelta = {-20, 60};
    {
        const Layout::StillScene still;
        // The row stretches across its parent, so its width is 400 - 20 = 380. Its vertical
        // anchors are equal, so its height is the plain 60.
        EXPECT_EQ(Layout::LocalSize(*row), (Vec2{380, 60}));
        EXPECT_EQ(Layout::CanvasRect(*row).w, 380);
    }
    // The panel changes only after the scope has closed, because sizes are kept while a StillScene
    // lives. The next scope must give 500 - 20 = 480, not the 380 worked out before.
    panel->Rect().sizeDelta = {500, 300};
    {
        const Layout::StillScene still;
        EXPECT_EQ(Layout::LocalSize(*row), (Vec2{480, 60}));
    }
    panel->Rect().sizeDelta = {600, 300};
    EXPECT_EQ(Layout::LocalSize(*row), (Vec2{580, 60})) << "outside a still scene nothing is kept";
}
