// Large text: labels grow by the UI root's factor as far as they stay inside their rectangles.
#include "FrontendTest.h"

#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/TextScale.h"
#include "frontend/FontLibrary.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The false turns parse exceptions off, so a missing or malformed file comes back as a discarded
// value, which a caller can test with is_discarded(), instead of ending the test with a throw.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// Half a unit of slack on each axis absorbs rounding in the measured text: a width of 270.4 fits
// in 270, 270.6 does not.
bool Fits(const Frontend::TextLayout& layout, float w, float h) {
    return layout.width <= w + 0.5f && layout.height <= h + 0.5f;
}

class TextSizeTest : public FrontendTest {
protected:
    // The name must belong to an object under root that carries a Label, since neither lookup is
    // checked. The result is a reference, so a test that compares two layouts copies the first by
    // value before asking for the second, and does not depend on what the second request does to
    // the first.
    const Frontend::TextLayout& Lay(Engine::SceneObject* root, const char* name, float w, float h, float scale) {
        return Frame().Renderer().Texts().Get(*root->Find(name)->GetComponent<Engine::Label>(), 1, w, h, scale);
    }
};

TEST_F(TextSizeTest, ALabelWithRoomGrowsByTheWholeFactorAndOneWithoutShrinksBackToFit) {
    // The two longer labels turn wrapping off, so extra width cannot be absorbed by another line
    // and the scale itself has to give way.
    auto* root = LoadInline(R"({"name":"Word","components":[{"type":"Label","text":"成语","fontSize":40}]},
                               {"name":"Line","components":[{"type":"Label","text":"一二三四五六","fontSize":40,"wrap":false}]},
                               {"name":"Full","components":[{"type":"Label","text":"一二三四五六七八","fontSize":40,"wrap":false}]})");
    // Two square characters of 40 take about 80 by 40, and at 1.25 about 100 by 50. Both are well
    // inside 300 by 100, so nothing holds the factor back.
    const auto normal = Lay(root, "Word", 300, 100, 1);
    const auto& large = Lay(root, "Word", 300, 100, 1.25f);
    EXPECT_FLOAT_EQ(large.scale, 1.25f);
    // The tolerance of 3 allows for glyph widths that do not scale by exactly the factor.
    EXPECT_NEAR(large.width, normal.width * 1.25f, 3);

    // Six characters of 40 fill 240: at 1.25 they would need 300 of the 270 there are.
    const auto lineNormal = Lay(root, "Line", 270, 100, 1);
    // The checks below only make sense for a line that fits at its normal size, so the test stops
    // here if it does not.
    ASSERT_TRUE(Fits(lineNormal, 270, 100));
    const auto& line = Lay(root, "Line", 270, 100, 1.25f);
    // The largest factor that fits is about 270 / 240 = 1.125, so the scale has to land strictly
    // between normal and the requested 1.25.
    EXPECT_GT(line.scale, 1);
    EXPECT_LT(line.scale, 1.25f);
    EXPECT_TRUE(Fits(line, 270, 100)) << line.width;
    EXPECT_GT(line.width, lineNormal.width);

    // Text that overflows at its own size is left at that size, never drawn smaller than normal.
    const auto& full = Lay(root, "Full", 270, 100, 1.25f);
    // Eight characters of 40 need about 320 of the 270 there are, even at scale 1. The answer must
    // be 1, not the 0.84 that would squeeze them in.
    EXPECT_FLOAT_EQ(full.scale, 1);
}

// WenQuanYi Micro Hei maps the third-tone vowels of pinyin to empty glyphs: they are drawn in a
// font that has them, a piece of their own between the pieces of the CJK font.
TEST_F(TextSizeTest, ACharacterTheFontLeavesBlankIsDrawnWithTheStandInFont) {
    Frontend::FontLibrary fonts;
    // The code points checked below describe the glyphs of this one font, so on a machine where
    // another font is picked the test is skipped rather than failed.
    if (fonts.File().path.find("wqy-microhei") == std::string::npos) GTEST_SKIP() << "drawn with " << fonts.File().path;
    EXPECT_TRUE(fonts.DrawsBlank(0x1CE));    // ǎ
    EXPECT_TRUE(fonts.DrawsBlank(0x1DA));    // ǚ
    EXPECT_FALSE(fonts.DrawsBlank(0x11B));   // ě
    EXPECT_FALSE(fonts.DrawsBlank(0x4E00));  // 一
    EXPECT_FALSE(fonts.DrawsBlank(' '));
    // Without a fallback font there is nothing to draw the blank vowel with, so this stops the
    // test before the layout checks. The failure message names the package that provides one.
    ASSERT_NE(fonts.GetFallback(20, false, 0), nullptr) << "fonts-dejavu-core";
    auto* root = LoadInline(R"({"name":"Reading","components":[{"type":"Label","text":"xiǎng","fontSize":20,"wrap":false}]})");
    const Frontend::TextLayout& layout = Lay(root, "Reading", 300, 100, 1);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_GT(layout.pieces[1].w, 0);
    EXPECT_GT(layout.pieces[1].x, layout.pieces[0].x);
}

TEST_F(TextSizeTest, AWrappedLabelTakesMoreLinesAtLargeSizeButNotMoreThanItsBoxHolds) {
    // Twenty characters of 30 fill two lines of ten in a width of 300. At 1.25 each needs 37.5, so
    // only eight fit on a line and the text takes three, at least 112.5 high before any line
    // spacing, in a box of 130.
    auto* root = LoadInline(R"({"name":"Text","components":[{"type":"Label","text":"一二三四五六七八九十一二三四五六七八九十","fontSize":30}]})");
    const auto normal = Lay(root, "Text", 300, 130, 1);
    const auto& large = Lay(root, "Text", 300, 130, 1.25f);
    // Only growth is required, not the whole factor: the scale may settle below 1.25 if the extra
    // line would otherwise pass the bottom of the box.
    EXPECT_GT(large.scale, 1);
    EXPECT_GT(large.height, normal.height);
    EXPECT_TRUE(Fits(large, 300, 130)) << large.height;
}

TEST_F(TextSizeTest, TheRendererLaysLabelsOutAtTheCanvasFactorOnlyInLargeText) {
    // The white image is stretched over its whole parent and the text is black, so a dark pixel in
    // the frame can be taken for ink.
    auto* root = LoadInline(R"({"name":"Paper","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                                "components":[{"type":"Image","color":"#FFFFFF"}]},
                               {"name":"Word","rect":{"size":[400,120]},
                                "components":[{"type":"Label","text":"成语","fontSize":40,"color":"#000000"}]})");
    // Setting the factor on the canvas must change nothing by itself. The first measurement below
    // is taken with it already in place, and only the switch to Large may bring it into effect.
    root->GetComponent<Engine::Canvas>()->largeTextScale = 1.25f;
    // Measures the text from the drawn pixels, as the distance between the leftmost and rightmost
    // dark columns. Every second row is enough for a horizontal extent. If there is no ink the
    // result is negative: in a frame 800 wide both calls would give -801, far from the expected
    // -1001.25, so a blank frame fails the test instead of passing it.
    auto inkWidth = [&] {
        auto& frame = Frame();
        int left = frame.Width(), right = -1;
        for (int y = 0; y < frame.Height(); y += 2)
            for (int x = 0; x < frame.Width(); ++x)
                if (frame.Pixel(x, y).r < 80) left = std::min(left, x), right = std::max(right, x);
        return right - left;
    };
    // This has to be measured before SetSize, because the text size is a setting outside the scene
    // that affects the frames drawn after it.
    const int normal = inkWidth();
    Engine::TextScale::SetSize(Engine::TextSize::Large);
    const int large = inkWidth();
    // An ink width of 76 should become 95, give or take 4 pixels for glyph edges that round
    // differently at the two sizes.
    EXPECT_NEAR(large, normal * 1.25, 4) << normal << " -> " << large;
}

// Every label of every shipped screen template, in large text: inside its rectangle wherever its
// normal text is, and larger than normal wherever it has room.
TEST_F(TextSizeTest, NoLabelOfTheShippedScreensLeavesItsBoxInLargeText) {
    const fs::path shipped = QUILLFEN_SOURCE_RESOURCES;
    // The root is set before the first template is built, so that the UI root and the screens are
    // built against the shipped resources.
    Engine::Resources::SetRoots({shipped});
    const Json uiRoot = ReadJson(shipped / "UIRoot.json");
    auto rootResult = Engine::Template::FromJson(uiRoot, "UIRoot");
    ASSERT_TRUE(rootResult.error.empty()) << rootResult.error;
    Engine::SceneObject* root = rootResult.prefab.Instantiate(nullptr);
    Engine::SceneObject* layer = root->Find("UI Canvas/Layer1");
    // Screens are instantiated under this layer, which gives their rectangles a real canvas to be
    // computed from.
    ASSERT_NE(layer, nullptr);
    const float factor = root->Find("UI Canvas")->GetComponent<Engine::Canvas>()->largeTextScale;
    // With a factor near 1 the two layouts would hardly differ and the checks below would prove
    // nothing.
    ASSERT_GT(factor, 1.1f) << "the UI root declares a large-text factor";

    // Only the engine's own components: the screens' behaviours need the game around them.
    std::function<void(Json&)> strip = [&](Json& node) {
        // Edits the node in place and then calls itself for the children, which is why it is a
        // std::function captured by reference. The kept components go into a new array that
        // replaces the old one after the loop, so nothing is erased while it is being iterated.
        if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
            Json kept = Json::array();
            for (auto& c : *cs)
                if (Engine::ComponentRegistry::Find(c.value("type", ""))) kept.push_back(c);
            *cs = kept;
        }
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (auto& child : *ch) strip(child);
    };
    auto& texts = Frame().Renderer().Texts();
    // These feed the closing checks. There, grown * 4 > labels * 3 means more than three quarters,
    // without division: of 100 labels, 75 is too few and 76 is enough.
    int labels = 0, grown = 0;
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "UIs")) {
        if (entry.path().extension() != ".json") continue;
        Json screen = ReadJson(entry.path());
        // An unreadable screen is reported here with its path, before strip walks it.
        ASSERT_FALSE(screen.is_discarded()) << entry.path();
        strip(screen);
        auto result = Engine::Template::FromJson(screen, entry.path().filename().string());
        ASSERT_TRUE(result.error.empty()) << entry.path() << ": " << result.error;
        Engine::SceneObject* built = result.prefab.Instantiate(layer);
        std::vector<Engine::Label*> found;
        // Unlike the overlap test, this one does not filter by whether a label is active: a text
        // hidden when the screen opens still has to fit once it is shown.
        built->GetComponentsInChildren<Engine::Label>(found, true);
        for (const Engine::Label* label : found) {
            // Labels without text, or whose rectangle has no area, have nothing to fit and stay
            // out of the counts.
            if (label->text.empty()) continue;
            const Engine::Rect rect = Engine::Layout::CanvasRect(label->Object());
            if (rect.w <= 0 || rect.h <= 0) continue;
            const std::string where = entry.path().filename().string() + " " + label->Object().Name() + " \"" +
                                      label->text.substr(0, 40) + "\"";
            // Copied by value because the second request follows while this layout is still
            // needed.
            const Frontend::TextLayout normal = texts.Get(*label, 1, rect.w, rect.h, 1);
            const Frontend::TextLayout& large = texts.Get(*label, 1, rect.w, rect.h, factor);
            ++labels;
            // The normal layout decides what is asked of the large one. In a rectangle 200 wide,
            // text of 190 must still fit when enlarged, while text of 220 must keep scale 1.
            if (Fits(normal, rect.w, rect.h))
                EXPECT_TRUE(Fits(large, rect.w, rect.h))
                    << where << ": " << large.width << "x" << large.height << " in " << rect.w << "x" << rect.h;
            else
                EXPECT_FLOAT_EQ(large.scale, 1) << where << " overflows at its own size and stays so";
            EXPECT_GE(large.scale, 1) << where;
            if (large.scale > 1) ++grown;
        }
        // Each screen is removed before the next is built, so they do not pile up under the layer.
        // The label pointers in found are not used after this.
        Engine::SceneObject::Destroy(built);
    }
    // Guards against an empty pass: if no screens were found, the loop would have checked nothing
    // and reported no failure.
    ASSERT_GT(labels, 50);
    // Most labels have the room to grow; a few short boxes keep their size.
    EXPECT_GT(grown * 4, labels * 3) << grown << " of " << labels << " labels grew";
}

// Where the label's laid-out text sits on the canvas, by its alignment in its rectangle.
Engine::Rect TextBox(const Engine::Label& label, const Engine::Rect& rect, const Frontend::TextLayout& layout) {
    // With a rectangle at x 10 and 100 wide, a text 40 wide starts at 10 when left-aligned, at 70
    // when right-aligned and at 40 when centred. Text wider than its rectangle sticks out of it,
    // and the box keeps that overhang so a collision with a neighbour is seen.
    const float x = label.hAlign == Engine::HAlign::Left    ? rect.x
                    : label.hAlign == Engine::HAlign::Right ? rect.x + rect.w - layout.width
                                                            : rect.x + (rect.w - layout.width) / 2;
    // Here y grows upwards and rect.y is the bottom edge, so top alignment is the case that adds
    // the height. In a rectangle at y 0 and 50 high, a text 20 high sits at 30, 0 or 15 for top,
    // bottom or middle.
    const float y = label.vAlign == Engine::VAlign::Top      ? rect.y + rect.h - layout.height
                    : label.vAlign == Engine::VAlign::Bottom ? rect.y
                                                             : rect.y + (rect.h - layout.height) / 2;
    return {x, y, layout.width, layout.height};
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    constexpr float kTouch = 0.5f;
    // Boxes must intrude by more than kTouch on both axes to count. A box ending at 10 and one
    // starting at 9.6 merely touch; one starting at 9.4 overlaps, provided they also meet
    // vertically.
    return a.x + a.w > b.x + kTouch && b.x + b.w > a.x + kTouch && a.y + a.h > b.y + kTouch && b.y + b.h > a.y + kTouch;
}

// Every shipped screen template as it opens, in both text sizes: no two shown labels' texts cover
// each other.
TEST_F(TextSizeTest, NoTwoShownLabelsOfAShippedScreenOverlapInEitherSize) {
    const fs::path shipped = QUILLFEN_SOURCE_RESOURCES;
    Engine::Resources::SetRoots({shipped});
    auto rootResult = Engine::Template::FromJson(ReadJson(shipped / "UIRoot.json"), "UIRoot");
    ASSERT_TRUE(rootResult.error.empty()) << rootResult.error;
    Engine::SceneObject* root = rootResult.prefab.Instantiate(nullptr);
    Engine::SceneObject* layer = root->Find("UI Canvas/Layer1");
    ASSERT_NE(layer, nullptr);
    const float factor = root->Find("UI Canvas")->GetComponent<Engine::Canvas>()->largeTextScale;
    std::function<void(Json&)> strip = [&](Json& node) {
        // The same filter as in the fitting test: only component types the registry knows are
        // kept, at each level of the tree.
        if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
            Json kept = Json::array();
            for (auto& c : *cs)
                if (Engine::ComponentRegistry::Find(c.value("type", ""))) kept.push_back(c);
            *cs = kept;
        }
        if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
            for (auto& child : *ch) strip(child);
    };
    auto& texts = Frame().Renderer().Texts();
    for (const auto& entry : fs::recursive_directory_iterator(shipped / "UIs")) {
        if (entry.path().extension() != ".json") continue;
        Json screen = ReadJson(entry.path());
        strip(screen);
        auto result = Engine::Template::FromJson(screen, entry.path().filename().string());
        ASSERT_TRUE(result.error.empty()) << entry.path() << ": " << result.error;
        Engine::SceneObject* built = result.prefab.Instantiate(layer);
        std::vector<Engine::Label*> found;
        built->GetComponentsInChildren<Engine::Label>(found);
        // Both sizes are checked on the same built screen. The rectangles stay as they are and
        // only the text laid out in them changes.
        for (float scale : {1.0f, factor}) {
            std::vector<std::pair<const Engine::Label*, Engine::Rect>> boxes;
            for (const Engine::Label* label : found) {
                // Hidden labels are left out, since texts that are not on screen together cannot
                // cover each other.
                if (label->text.empty() || !label->IsActiveAndEnabled()) continue;
                const Engine::Rect rect = Engine::Layout::CanvasRect(label->Object());
                if (rect.w <= 0 || rect.h <= 0) continue;
                // The layout is used up within this call, as TextBox returns a box of its own, so
                // no copy is needed before the next label's request.
                boxes.emplace_back(label, TextBox(*label, rect, texts.Get(*label, 1, rect.w, rect.h, scale)));
            }
            // Two labels of one parent on one rectangle are one place's alternatives (a help cell's
            // wrong and right character), shown in turn.
            auto alternatives = [](const Engine::Label& a, const Engine::Label& b) {
                // The comparison is exact on purpose: labels that share a parent but differ even
                // slightly in position or size are still checked for overlap.
                const Engine::Rect ra = Engine::Layout::CanvasRect(a.Object()), rb = Engine::Layout::CanvasRect(b.Object());
                return a.Object().Parent() == b.Object().Parent() && ra.x == rb.x && ra.y == rb.y && ra.w == rb.w &&
                       ra.h == rb.h;
            };
            auto show = [](const Engine::Rect& r) {
                return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                       std::to_string(r.h) + "]";
            };
            // Starting j after i visits each pair once and never pairs a label with itself: 40
            // labels give 780 pairs.
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    if (!alternatives(*boxes[i].first, *boxes[j].first)) {
                        // An expectation rather than an assert, so one run lists each colliding
                        // pair and the screen is still destroyed afterwards.
                        EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second))
                            << show(boxes[i].second) << show(boxes[j].second) << entry.path().filename().string()
                            << " at text scale " << scale << ": \"" << boxes[i].first->text.substr(0, 30) << "\" ("
                            << boxes[i].first->Object().Name() << ") and \"" << boxes[j].first->text.substr(0, 30)
                            << "\" (" << boxes[j].first->Object().Name() << ")";
                    }
        }
        Engine::SceneObject::Destroy(built);
    }
}

} // namespace
} // namespace Quillfen::Test
