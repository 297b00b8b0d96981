/*
 * Builds a small tree of scene objects, gives its player clips written as JSON, and reads
 * positions, rotations, colours and sprites back from the nodes. Clips go in through ReadAll and
 * SetClips, through a template, or from a file through LoadClips. They must be in place first,
 * because sampling and playing both look a clip up by name. A test then either samples one clip at
 * a given time or plays it and steps frames by hand. Bad data is judged by two things together:
 * the lines left in the fixture's log and the pose that must not have moved.
 */
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using namespace Quillfen::Engine;
using nlohmann::json;

namespace {

// A clip of one channel on one node, written the way a clip file writes it.
json OneChannelClip(const std::string& name, const std::string& node, const std::string& property, json input,
                    json output, const std::string& interpolation = "LINEAR") {
    // The explicit json::array keeps samplers and channels lists. A bare braced list whose
    // elements are all pairs starting with a string would become an object instead.
    return {{"name", name},
            {"samplers", json::array({{{"input", input}, {"interpolation", interpolation}, {"output", output}}})},
            {"channels", json::array({{{"sampler", 0}, {"target", {{"node", node}, {"property", property}}}}})}};
}

// A puppet: a root with a player and two children, "Hand" (an image) and "Hand/Tip" (a label).
class AnimationTest : public Test::QuillfenTest {
protected:
    // The member initialisers below have already run when this body starts, so hand and tip exist.
    // The components matter: alpha, colour and sprite channels write to an Image or a Label, not
    // to the node itself.
    AnimationTest() {
        hand->AddComponent<Image>();
        tip->AddComponent<Label>();
    }

    // No file is read here; "test.json" is just the label that the log lines of both calls carry,
    // and tests match on it.
    void Use(const json& clips) { player->SetClips(AnimationClip::ReadAll(clips, "test.json"), "test.json"); }

    // Hand slides from x 0 to x 100 in 1 s.
    json Slide(const std::string& name = "slide") {
        // With 100 units in one second, x is 100 times the clip's time: 25 after one frame of 0.25
        // s, 50 after two. The expected values below rest on this.
        return OneChannelClip(name, "Hand", "position", {0, 1}, {{0, 0}, {100, 0}});
    }

    // Declaration order is creation order here: hand needs root as its parent, tip needs hand, and
    // player needs root. Moving a line up would read a pointer not yet set.
    SceneObject* root = SceneObject::Create("Puppet");
    SceneObject* hand = SceneObject::Create("Hand", root);
    SceneObject* tip = SceneObject::Create("Tip", hand);
    AnimationPlayer* player = root->AddComponent<AnimationPlayer>();
    float HandX() const { return hand->Rect().anchoredPosition.x; }
};

// ---- interpolation ---------------------------------------------------------------------------

struct InterpolationCase {
    const char* name;
    const char* interpolation;
    json input, output;
    // In seconds, on the same scale as the key times in input.
    float time;
    Vec2 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const InterpolationCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface, because TestWithParam would bring a second
// ::testing::Test base beside the fixture's own.
class InterpolationTest : public AnimationTest, public ::testing::WithParamInterface<InterpolationCase> {};

TEST_P(InterpolationTest, SamplesThePositionBetweenKeysAsItsInterpolationSays) {
    const InterpolationCase& c = GetParam();
    Use(json::array({OneChannelClip("c", "Hand", "position", c.input, c.output, c.interpolation)}));
    // Sample poses the node at once, with no clip playing and no frame stepped, so the case's time
    // is the exact time looked up.
    ASSERT_TRUE(player->Sample("c", c.time)) << log.Dump();
    EXPECT_NEAR(hand->Rect().anchoredPosition.x, c.expected.x, 1e-4);
    EXPECT_NEAR(hand->Rect().anchoredPosition.y, c.expected.y, 1e-4);
}

// The second segment is twice as steep as the first and y is twice x, so a wrong segment or a
// swapped axis changes the result.
const json kThreeKeys = {{0, 0}, {10, 20}, {30, 60}};

// Linear cases work out as 0 + 0.25 * 10 = 2.5 and, halfway through the second segment, 10 + 0.5 *
// 20 = 20. CUBICSPLINE outputs hold three entries for each key: in-tangent, value, out-tangent.
// That is why the single-key case has three pairs and expects the middle one. Case names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, InterpolationTest,
    ::testing::Values(
        InterpolationCase{"StepHoldsTheKeyBefore", "STEP", {0, 1, 2}, kThreeKeys, 1.9f, {10, 20}},
        InterpolationCase{"StepTakesTheKeyAtItsTime", "STEP", {0, 1, 2}, kThreeKeys, 1.0f, {10, 20}},
        InterpolationCase{"LinearInTheFirstSegment", "LINEAR", {0, 1, 2}, kThreeKeys, 0.25f, {2.5f, 5}},
        InterpolationCase{"LinearInTheSecondSegment", "LINEAR", {0, 1, 2}, kThreeKeys, 1.5f, {20, 40}},
        InterpolationCase{"AfterTheLastKeyHoldsIt", "LINEAR", {0, 1, 2}, kThreeKeys, 2.0f, {30, 60}},
        InterpolationCase{"BeforeTheFirstKeyHoldsIt", "LINEAR", {0.5, 1}, {{7, 7}, {9, 9}}, 0.2f, {7, 7}},
        InterpolationCase{"ASingleKeyIsAConstant", "CUBICSPLINE", {0}, {{1, 1}, {4, 5}, {1, 1}}, 0.0f, {4, 5}},
        // Flat tangents: the Hermite curve passes the middle halfway, as a smooth step does.
        InterpolationCase{"CubicWithFlatTangents", "CUBICSPLINE", {0, 2}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 2}, {0, 0}},
                          1.0f, {0.5f, 1}},
        // Out-tangent 2 at the first key, in-tangent 0 at the second, over 2 s: the curve overshoots
        // the line and reaches 1 halfway (0.5 + 0.125 * 2 * 2).
        InterpolationCase{"CubicTangentsScaleWithTheSegment", "CUBICSPLINE", {0, 2},
                          {{0, 0}, {0, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 0}}, 1.0f, {1, 0}},
        InterpolationCase{"CubicTakesTheValueNotTheTangentAtAKey", "CUBICSPLINE", {0, 1},
                          {{9, 9}, {3, 4}, {9, 9}, {9, 9}, {5, 6}, {9, 9}}, 1.0f, {5, 6}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- properties ------------------------------------------------------------------------------

TEST_F(AnimationTest, EachPropertyLandsOnItsNodeAndAlphaKeepsTheColour) {
    // Red, green and blue differ from each other and from 1, so an alpha channel that overwrote or
    // mixed them would show.
    hand->GetComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 1};
    // Node paths start at the player's own object: "Hand/Tip" is a grandchild, and the empty path
    // in "self" is the root.
    Use(json::array({OneChannelClip("rot", "Hand", "rotation", {0, 1}, {0, 90}),
                     OneChannelClip("scale", "Hand", "scale", {0, 1}, {{1, 1}, {3, 2}}),
                     OneChannelClip("alpha", "Hand", "alpha", {0, 1}, {1, 0}),
                     OneChannelClip("tint", "Hand/Tip", "color", {0, 1}, {"#FF000080", {0, 0, 1}}),
                     OneChannelClip("face", "Hand", "sprite", {0, 1}, {"Sprites/a.png", "Sprites/b.png"}, "STEP"),
                     OneChannelClip("self", "", "position", {0}, {{5, 6}})}));
    ASSERT_EQ(player->Clips().size(), 6u) << log.Dump();
    player->Sample("rot", 0.5f);
    EXPECT_FLOAT_EQ(hand->Rect().rotation, 45);
    player->Sample("scale", 0.5f);
    EXPECT_EQ(hand->Rect().scale, (Vec2{2, 1.5f}));
    // Alpha runs from 1 to 0, so at 0.75 it is 0.25.
    player->Sample("alpha", 0.75f);
    EXPECT_EQ(hand->GetComponent<Image>()->color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    player->Sample("tint", 1);
    EXPECT_EQ(tip->GetComponent<Label>()->color, (Color{0, 0, 1, 1})) << "three channels are opaque";
    // Going back to time 0 after time 1 also shows that alpha is written again: it was 1 and must
    // return to hexadecimal 80, which is 128 of 255.
    player->Sample("tint", 0);
    EXPECT_NEAR(tip->GetComponent<Label>()->color.a, 128 / 255.0f, 1e-6);
    // STEP holds the first sprite until the second key's time is reached, hence one look just
    // before 1 and one exactly on it.
    player->Sample("face", 0.99f);
    EXPECT_EQ(hand->GetComponent<Image>()->sprite, "Sprites/a.png");
    player->Sample("face", 1);
    EXPECT_EQ(hand->GetComponent<Image>()->sprite, "Sprites/b.png");
    player->Sample("self", 0);
    EXPECT_EQ(root->Rect().anchoredPosition, (Vec2{5, 6}));
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "")) << log.Dump();
}

// ---- playing ---------------------------------------------------------------------------------

TEST_F(AnimationTest, PlayOnceShowsTheFirstPoseAtOnceThenCompletesOnceAtTheLastPose) {
    // A place the slide never passes through, so finding (0, 0) after PlayOnce proves the first
    // pose was applied.
    hand->Rect().anchoredPosition = {55, 55};
    Use(json::array({Slide()}));
    int completions = 0;
    ASSERT_TRUE(player->PlayOnce("slide", [&] { ++completions; }));
    EXPECT_EQ(hand->Rect().anchoredPosition, (Vec2{0, 0})) << "the first pose before any frame";
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(HandX(), 50);
    EXPECT_TRUE(player->IsPlaying());
    Frames(3, 0.25f);   // past the end: the last pose, not beyond it
    EXPECT_FLOAT_EQ(HandX(), 100);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player->IsPlaying());
    // The count is static and covers players beyond this one, so a finished clip must also leave
    // that shared tally.
    EXPECT_EQ(AnimationPlayer::PlayingCount(), 0u);
    Frames(4, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, ALoopWrapsAroundAndNeverCompletes) {
    Use(json::array({Slide()}));
    ASSERT_TRUE(player->PlayLoop("slide")) << log.Dump();
    // The time wraps from 1.5 to 0.5, which puts Hand at 50 again. Steps of 0.25 are exact in
    // binary, so no rounding gathers over the frames.
    Frames(6, 0.25f);   // 1.5 s
    EXPECT_FLOAT_EQ(HandX(), 50);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Time(), 0.5f);
}

TEST_F(AnimationTest, StopKeepsThePoseAndDropsTheCallbackAndANewClipReplacesTheOld) {
    Use(json::array({Slide(), OneChannelClip("spin", "Hand", "rotation", {0, 1}, {0, 360})}));
    int completions = 0;
    player->PlayOnce("slide", [&] { ++completions; });
    Frames(1, 0.25f);
    player->Stop();
    // Two seconds, well past the end of the slide: a clip that was still running would have moved
    // Hand to 100 and called back.
    Frames(8, 0.25f);
    EXPECT_FLOAT_EQ(HandX(), 25);
    EXPECT_EQ(completions, 0);

    player->PlayOnce("slide", [&] { ++completions; });
    Frames(1, 0.25f);
    player->PlayOnce("spin");   // the slide is abandoned where it was
    Frames(8, 0.25f);
    // The second slide began again at 0 and got one frame, and spin writes rotation alone, so x
    // stays 25.
    EXPECT_FLOAT_EQ(HandX(), 25);
    // The last key is held as written; 360 is not folded to 0.
    EXPECT_FLOAT_EQ(hand->Rect().rotation, 360);
    EXPECT_EQ(completions, 0);
}

// The player must be finished with the first clip before it calls back, otherwise its own clean-up
// would wipe out the clip started inside the callback. Ten frames make 2.5 s, enough for both
// one-second clips.
TEST_F(AnimationTest, ACompletionCanStartTheNextClipOnTheSamePlayer) {
    Use(json::array({Slide("a"), Slide("b")}));
    std::vector<std::string> done;
    player->PlayOnce("a", [&] {
        done.push_back("a");
        player->PlayOnce("b", [&] { done.push_back("b"); });
    });
    Frames(10, 0.25f);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationTest, AnInactivePlayerWaitsAndResumesWhereItWas) {
    Use(json::array({Slide()}));
    player->PlayOnce("slide");
    Frames(1, 0.25f);
    root->SetActive(false);
    // A whole second passes while inactive, enough to finish the slide if its time still ran. The
    // next active frame goes from 25 to 50, with no catching up.
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(HandX(), 25);
    root->SetActive(true);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(HandX(), 50);
}

TEST_F(AnimationTest, AnObjectDestroyedMidClipEndsQuietly) {
    Use(json::array({Slide()}));
    int completions = 0;
    player->PlayOnce("slide", [&] { ++completions; });
    Frames(1, 0.25f);
    // After this, root, hand and player must not be touched, so the checks use the counter and the
    // static count alone.
    SceneObject::Destroy(root);
    Frames(8, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(AnimationPlayer::PlayingCount(), 0u);
}

TEST_F(AnimationTest, ANodeDestroyedMidClipIsSkippedAndTheClipStillCompletes) {
    json clip = Slide();
    // Sampler 1 turns the root itself, so the clip still has a live node to move once Hand is
    // gone. It names no interpolation, which is accepted.
    clip["samplers"].push_back({{"input", {0, 1}}, {"output", {0, 90}}});
    clip["channels"].push_back({{"sampler", 1}, {"target", {{"node", ""}, {"property", "rotation"}}}});
    Use(json::array({clip}));
    int completions = 0;
    player->PlayOnce("slide", [&] { ++completions; });
    Frames(1, 0.25f);
    SceneObject::Destroy(hand);
    Frames(8, 0.25f);
    EXPECT_FLOAT_EQ(root->Rect().rotation, 90);
    EXPECT_EQ(completions, 1);
}

// The clips sit inline in the component's JSON, and their "Hand" path must resolve inside the
// instance made from the template.
TEST_F(AnimationTest, ATemplateDeclaresAPlayerThatStartsItsLoopAtStart) {
    json clips = json::array({Slide("idle")});
    auto made = Template::FromJson({{"name", "Screen"},
                                    {"components", {{{"type", "AnimationPlayer"}, {"clips", clips}, {"play", "idle"}, {"loop", true}}}},
                                    {"children", {{{"name", "Hand"}, {"components", {{{"type", "Image"}}}}}}}},
                                   "screen");
    ASSERT_TRUE(made.prefab) << made.error;
    SceneObject* screen = made.prefab.Instantiate(nullptr);
    Frames(1, 0.25f);   // Start plays it, the animation phase of the same frame moves it
    Frames(5, 0.25f);
    // Six frames of 0.25 s make 1.5 s, wrapped to 0.5, hence 50. Had the first frame not moved the
    // clip, x would be 25.
    EXPECT_FLOAT_EQ(screen->Find("Hand")->Rect().anchoredPosition.x, 50);
    EXPECT_TRUE(screen->GetComponent<AnimationPlayer>()->IsPlaying());
}

// ---- bad data --------------------------------------------------------------------------------

struct BadClipCase {
    const char* name;
    std::function<void(json&)> spoil;   // applied to a good two-key slide
    const char* logged;                 // besides the file, the clip and "channel 0"
};

void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.name; }

class BadClipTest : public AnimationTest, public ::testing::WithParamInterface<BadClipCase> {};

// Each case breaks one slide and loads it beside a good one. The bad clip must be gone from the
// player, refuse to play and move nothing, while its neighbour still starts.
TEST_P(BadClipTest, IsLoggedWithFileAndChannelAndLeftOutWhileTheOthersPlay) {
    json bad = Slide("bad");
    GetParam().spoil(bad);
    // Here the list is wrapped in an object under "clips", while the other tests pass a bare
    // array; ReadAll takes both.
    Use({{"clips", json::array({bad, Slide("good")})}});
    // The text stops before the property because some cases change it.
    const std::string expected = std::string("animation test.json: clip bad: channel 0 (Hand ");
    EXPECT_TRUE(log.Contains(LogSeverity::Error, expected)) << log.Dump();
    EXPECT_TRUE(log.Contains(LogSeverity::Error, GetParam().logged)) << log.Dump();
    EXPECT_EQ(player->FindClip("bad"), nullptr);
    // The slide keeps y at 0, so any pose it applied would replace this 7.
    hand->Rect().anchoredPosition = {7, 7};
    EXPECT_FALSE(player->PlayOnce("bad"));
    Frames(2, 0.25f);
    EXPECT_EQ(hand->Rect().anchoredPosition, (Vec2{7, 7})) << "nothing plays";
    EXPECT_TRUE(player->PlayOnce("good"));
}

// Each spoiled clip should fail for its own reason alone. For example, the negative time is still
// followed by a larger one, so its order is right. A cubic sampler with 2 keys needs 2 * 3 = 6
// values, and the slide has 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BadClipTest,
    ::testing::Values(
        BadClipCase{"UnknownProperty", [](json& c) { c["channels"][0]["target"]["property"] = "size"; }, "\"property\" must be"},
        BadClipCase{"SamplerOutOfRange", [](json& c) { c["channels"][0]["sampler"] = 3; }, "\"sampler\" must be the index"},
        BadClipCase{"TooFewValues", [](json& c) { c["samplers"][0]["output"] = {{0, 0}}; }, "must hold 2 values for 2 keys"},
        BadClipCase{"CubicWithoutTangents",
                    [](json& c) { c["samplers"][0]["interpolation"] = "CUBICSPLINE"; }, "must hold 6 values"},
        BadClipCase{"TimesGoingBack", [](json& c) { c["samplers"][0]["input"] = {1, 0.5}; }, "after the one before"},
        BadClipCase{"NegativeTime", [](json& c) { c["samplers"][0]["input"] = {-1, 0.5}; }, "at least 0"},
        BadClipCase{"UnknownInterpolation", [](json& c) { c["samplers"][0]["interpolation"] = "SMOOTH"; }, "STEP, LINEAR or CUBICSPLINE"},
        BadClipCase{"ValueNotAPair", [](json& c) { c["samplers"][0]["output"][1] = 5; }, "output 1 must be a pair"},
        BadClipCase{"ValueNotANumber", [](json& c) { c["samplers"][0]["output"][1] = {"x", 1}; }, "output 1 must be a number"},
        BadClipCase{"SpriteSliding",
                    [](json& c) {
                        c["channels"][0]["target"]["property"] = "sprite";
                        // The values are proper sprite names now, so the LINEAR left from the
                        // slide is the one thing wrong.
                        c["samplers"][0]["output"] = {"a.png", "b.png"};
                    },
                    "a sprite changes only by STEP"},
        BadClipCase{"BadColour",
                    [](json& c) {
                        // Colours may slide, as the tint clip above does, so the fault lies in the
                        // values and not in LINEAR.
                        c["channels"][0]["target"]["property"] = "color";
                        c["samplers"][0]["output"] = {"#FFF", "#FFFFFF"};
                    },
                    "must be a colour"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnimationTest, ClipsWithoutNameOrChannelsAndTwinsAreLeftOutByName) {
    json twin = Slide("slide");
    json empty = Slide("empty");
    empty["channels"] = json::array();
    // Entries without a usable name are logged by their position counted from 0: the nameless
    // object is clip 3 and the bare number is clip 4. Neither stops the rest of the list from
    // being read.
    Use(json::array({Slide("slide"), twin, empty, {{"samplers", json::array()}}, 42}));
    EXPECT_EQ(player->Clips().size(), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "animation test.json: clip slide: a second clip of that name"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "clip empty: \"channels\" must be a list of at least one"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "clip 3: needs a \"name\""));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "clip 4: needs a \"name\""));
}

// A clip is bound as a whole: one channel without its node or component keeps all of them still.
// The callback must come even so, or code waiting for the end of an animation would wait forever.
TEST_F(AnimationTest, AClipNamingAMissingNodeShowsNothingButStillReportsCompletion) {
    json lost = Slide("lost");
    // Channel 0 still points at Hand and could play by itself, which is what makes the
    // all-or-nothing rule visible.
    lost["channels"].push_back({{"sampler", 0}, {"target", {{"node", "Arm"}, {"property", "position"}}}});
    Use(json::array({lost, OneChannelClip("faceless", "Hand/Tip", "sprite", {0}, {"a.png"}, "STEP")}));
    hand->Rect().anchoredPosition = {7, 7};
    int completions = 0;
    EXPECT_FALSE(player->PlayOnce("lost", [&] { ++completions; }));
    EXPECT_TRUE(log.Contains(LogSeverity::Error,
                             "animation test.json: clip lost: channel 1 (Arm position): no node Arm under Puppet; nothing plays"))
        << log.Dump();
    EXPECT_EQ(hand->Rect().anchoredPosition, (Vec2{7, 7})) << "not even the channels that could play";
    EXPECT_EQ(completions, 0) << "not from inside PlayOnce";
    // The completion owed by the failed play arrives with the next frame, so a caller can finish
    // its own set-up first.
    Frames(1, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(hand->Rect().anchoredPosition, (Vec2{7, 7}));

    // This time the node exists but lacks the component: Tip carries a Label, and a sprite needs
    // an Image.
    EXPECT_FALSE(player->PlayOnce("faceless"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "clip faceless: channel 0 (Hand/Tip sprite): Puppet/Hand/Tip has no Image"));
    EXPECT_FALSE(player->PlayOnce("nowhere", [&] { ++completions; }));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "animation test.json: no clip named nowhere on Puppet"));
    Frames(1, 0.25f);
    // One from "lost" and one from "nowhere"; "faceless" was given no callback.
    EXPECT_EQ(completions, 2);
}

// LoadClips returns false when the file is missing, is not valid JSON or nests too deeply. Valid
// JSON without a clip list returns true and leaves the player empty, so the result alone does not
// tell that there is something to play.
TEST_F(AnimationTest, AMissingOrBrokenFileGivesNoClipsAndALogLine) {
    Quillfen::Test::TempDir dir;
    Quillfen::Test::WriteFile(dir.Path() / "Animations" / "Broken.json", "{\"clips\": [");
    // Paths given to LoadClips are looked up under these roots, so the tests can name files
    // relative to the temporary folder.
    Resources::SetRoots({dir.Path()});
    EXPECT_FALSE(player->LoadClips("Animations/Broken.json"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "animation Animations/Broken.json: not valid JSON")) << log.Dump();
    // The brackets balance, so this is well-formed JSON and 300 levels against a limit of 256 is
    // the sole reason to refuse it.
    Quillfen::Test::WriteFile(dir.Path() / "Animations" / "Deep.json", std::string(300, '[') + std::string(300, ']'));
    EXPECT_FALSE(player->LoadClips("Animations/Deep.json"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "animation Animations/Deep.json: nested deeper than 256 levels")) << log.Dump();
    EXPECT_FALSE(player->LoadClips("Animations/Missing.json"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "animation Animations/Missing.json:")) << log.Dump();
    // The key is "clip", not "clips": a near miss that parses well but offers no list.
    Quillfen::Test::WriteFile(dir.Path() / "Animations" / "NotClips.json", "{\"clip\": []}");
    EXPECT_TRUE(player->LoadClips("Animations/NotClips.json"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "holds no \"clips\" list")) << log.Dump();
    EXPECT_TRUE(player->Clips().empty());
    EXPECT_FALSE(player->PlayLoop("slide"));
    EXPECT_FALSE(player->IsPlaying());
}

} // namespace
