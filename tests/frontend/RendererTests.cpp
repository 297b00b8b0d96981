#include "FrontendTest.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Resources.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace Quillfen::Test {
namespace {

using Frontend::UiRenderer;

class RendererTest : public FrontendTest {};

int CountPixels(const Frontend::OffscreenFrame& frame, int x0, int y0, int x1, int y1, auto predicate) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (predicate(frame.Pixel(x, y))) ++count;
    return count;
}

TEST_F(RendererTest, TheHomeFixtureDrawsItsTitleTextAndItsStartButtonWhereTheyLie) {
    Load("home.json");
    auto& frame = Frame();
    const int height = DesignCanvas().height;
    auto isBackground = [](SDL_Color c) { return Near(c, 0xF6, 0xEB, 0xD2); };
    // The start button (canvas 165..585 x 240..360, y up) in its colour, clear of its centred text.
    EXPECT_TRUE(Near(frame.Pixel(180, height - 250), 0xE8, 0x54, 0x3A));
    EXPECT_TRUE(Near(frame.Pixel(570, height - 350), 0xE8, 0x54, 0x3A));
    EXPECT_TRUE(isBackground(frame.Pixel(160, height - 300)));
    // Its white label is drawn inside it.
    EXPECT_GT(CountPixels(frame, 300, height - 350, 450, height - 250, [](SDL_Color c) { return Near(c, 255, 255, 255, 20); }),
              300);
    // The title: dark strokes in its box, the markup's red in the right half, nothing just below it.
    EXPECT_GT(CountPixels(frame, 75, 140, 375, 260, [](SDL_Color c) { return Near(c, 0x3A, 0x2A, 0x1A, 30); }), 400);
    EXPECT_GT(CountPixels(frame, 375, 140, 675, 260, [](SDL_Color c) { return Near(c, 0xD0, 0x30, 0x20, 30); }), 400);
    EXPECT_EQ(CountPixels(frame, 75, 270, 675, 500, [&](SDL_Color c) { return !isBackground(c); }), 0);
    // The inactive black cover over everything is not drawn.
    EXPECT_EQ(CountPixels(frame, 0, 0, frame.Width(), frame.Height(), [](SDL_Color c) { return Near(c, 0, 0, 0, 2); }), 0);
}

TEST_F(RendererTest, NothingIsDrawnOutsideTheCanvasInAWiderOutput) {
    Load("home.json");   // "Spill" reaches 150 units past the canvas's left edge
    const int width = DesignCanvas().width, height = DesignCanvas().height;
    auto& frame = Frame(width + 150, height);   // 75 pixels of letterbox on either side
    const SDL_Color box = UiRenderer::kLetterbox;
    auto boxed = [&](SDL_Color c) { return !Near(c, box.r, box.g, box.b, 0); };
    EXPECT_EQ(CountPixels(frame, 0, 0, 75, height, boxed), 0);
    EXPECT_EQ(CountPixels(frame, width + 75, 0, width + 150, height, boxed), 0);
    EXPECT_TRUE(Near(frame.Pixel(80, height / 2), 0x20, 0x50, 0xC0));    // the part inside the canvas is there
    EXPECT_TRUE(Near(frame.Pixel(230, height / 2), 0xF6, 0xEB, 0xD2));
}

TEST_F(RendererTest, AShorterOutputScalesTheCanvasDownAndLetterboxesTheSides) {
    Load("home.json");
    const int width = DesignCanvas().width, height = DesignCanvas().height;
    auto& frame = Frame(width, height / 2);   // half height: the canvas at half size, centred
    const int left = (width - width / 2) / 2;
    const SDL_Color box = UiRenderer::kLetterbox;
    EXPECT_TRUE(Near(frame.Pixel(100, 300), box.r, box.g, box.b, 0));
    EXPECT_TRUE(Near(frame.Pixel(width - 100, 300), box.r, box.g, box.b, 0));
    // The start button at half size: canvas (180, 250) lands at (left + 90, height / 2 - 125).
    EXPECT_TRUE(Near(frame.Pixel(left + 90, height / 2 - 125), 0xE8, 0x54, 0x3A));
}

struct FillCase {
    const char* name;
    const char* settings;
    // Which quadrants of the 200 x 200 image are coloured: top-left, top-right, bottom-left, bottom-right.
    bool tl, tr, bl, br;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillTest : public FrontendTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FillsCoverTheRightPartOfTheImage) {
    LoadInline(std::string(R"({"name":"Bar","rect":{"size":[200,200]},"components":[{"type":"Image","color":"#FF0000",)") +
               GetParam().settings + "}]}");
    auto& frame = Frame();
    // The image spans pixels 275..475 x 567..767; sample the middle of each quadrant.
    auto red = [&](int x, int y) { return Near(frame.Pixel(x, y), 255, 0, 0); };
    EXPECT_EQ(red(325, 617), GetParam().tl);
    EXPECT_EQ(red(425, 617), GetParam().tr);
    EXPECT_EQ(red(325, 717), GetParam().bl);
    EXPECT_EQ(red(425, 717), GetParam().br);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"Whole", R"("fillMethod":"none")", true, true, true, true},
                      FillCase{"HorizontalHalf", R"("fillMethod":"horizontal","fill":0.5)", true, false, true, false},
                      FillCase{"HorizontalFromTheRight", R"("fillMethod":"horizontal","fill":0.5,"fillReverse":true)", false, true, false, true},
                      FillCase{"VerticalFromTheBottom", R"("fillMethod":"vertical","fill":0.5)", false, false, true, true},
                      FillCase{"VerticalFromTheTop", R"("fillMethod":"vertical","fill":0.5,"fillReverse":true)", true, true, false, false},
                      FillCase{"RadialQuarterClockwiseFromTop", R"("fillMethod":"radial","fill":0.25)", false, true, false, false},
                      FillCase{"RadialThreeQuarters", R"("fillMethod":"radial","fill":0.75)", false, true, true, true},
                      FillCase{"RadialQuarterCounterClockwise", R"("fillMethod":"radial","fill":0.25,"fillReverse":true)", true, false, false, false},
                      FillCase{"Empty", R"("fillMethod":"horizontal","fill":0)", false, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RendererTest, ARotatedParentTurnsItsChildrenAboutItsPivot) {
    LoadInline(R"({"name":"Turn","rect":{"size":[10,10],"rotation":90},"children":[
                  {"name":"Bar","rect":{"pos":[100,0],"size":[60,20]},"components":[{"type":"Image","color":"#00A000"}]}]})");
    auto& frame = Frame();
    const int cx = frame.Width() / 2, cy = frame.Height() / 2;
    // Unturned the bar would sit right of the centre (cx + 100, cy); turned a quarter it sits above.
    EXPECT_TRUE(Near(frame.Pixel(cx, cy - 100), 0, 0xA0, 0));
    EXPECT_FALSE(Near(frame.Pixel(cx + 100, cy), 0, 0xA0, 0));
}

TEST_F(RendererTest, AHeldButtonIsDrawnSmaller) {
    auto* root = LoadInline(R"({"name":"B","rect":{"size":[200,100]},
        "components":[{"type":"Image","color":"#0000FF"},{"type":"Button","pressedScale":0.5}]})");
    const int cx = DesignCanvas().width / 2, cy = DesignCanvas().height / 2;
    EXPECT_TRUE(Near(Frame().Pixel(cx - 95, cy), 0, 0, 255));
    root->Find("B")->GetComponent<Engine::Button>()->held = true;
    EXPECT_FALSE(Near(Frame().Pixel(cx - 95, cy), 0, 0, 255));
    EXPECT_TRUE(Near(Frame().Pixel(cx, cy), 0, 0, 255));
}

TEST_F(RendererTest, AnUnchangedSceneNeedsNoRedrawAndAChangedOneDoes) {
    auto* root = Load("home.json");
    Frame();   // the second frame makes the tinted copies it reuses, and draws with them
    auto& frame = Frame();
    EXPECT_FALSE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
    root->Find("Layer0/Start")->GetComponent<Engine::Image>()->color = {0, 1, 0, 1};
    EXPECT_TRUE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
    frame.Renderer().Render();
    root->Find("Layer0/Title")->GetComponent<Engine::Label>()->SetText("新的标题");
    EXPECT_TRUE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
}

TEST_F(RendererTest, AThinOutlineIsNotSharedWithTheSameTextWithoutOne) {
    // At a third of the design size an outline of 1 unit is under half a pixel, yet still drawn one pixel wide.
    auto* root = LoadInline(R"({"name":"Thin","rect":{"size":[300,80]},"components":[{"type":"Label","text":"成语","outline":1}]},
                               {"name":"Bare","rect":{"size":[300,80]},"components":[{"type":"Label","text":"成语"}]})");
    auto& texts = Frame().Renderer().Texts();
    auto outlines = [&](const char* name) {
        const auto& layout = texts.Get(*root->Find(name)->GetComponent<Engine::Label>(), 0.3f, 90, 24);
        return std::count_if(layout.pieces.begin(), layout.pieces.end(), [](const auto& p) { return p.outline; });
    };
    EXPECT_GT(outlines("Thin"), 0);
    EXPECT_EQ(outlines("Bare"), 0);
}

TEST_F(RendererTest, SpritesDrawTheirPicturesAndAMissingOneIsLoggedOnceAndSkipped) {
    const auto dir = std::filesystem::temp_directory_path() / "quillfen-frontend-sprites";
    std::filesystem::create_directories(dir / "Sprites");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (dir / "Sprites/green.png").c_str()), 0);
    SDL_FreeSurface(picture);
    Engine::Resources::SetRoots({dir});

    LoadInline(R"({"name":"Good","rect":{"pos":[-100,0],"size":[80,80]},"components":[{"type":"Image","sprite":"Sprites/green.png"}]},
                  {"name":"Tinted","rect":{"pos":[0,0],"size":[80,80]},"components":[{"type":"Image","sprite":"Sprites/green.png","color":"#FF000080"}]},
                  {"name":"Gone","rect":{"pos":[100,0],"size":[80,80]},"components":[{"type":"Image","sprite":"Sprites/none.png"}]})");
    Frame();
    auto& frame = Frame();
    const int cx = frame.Width() / 2, cy = frame.Height() / 2;
    EXPECT_TRUE(Near(frame.Pixel(cx - 100, cy), 10, 200, 30));
    // Tinted red at half alpha over the empty canvas: (10, 0, 0) blended half with the clear colour.
    const SDL_Color box = UiRenderer::kLetterbox;
    EXPECT_TRUE(Near(frame.Pixel(cx, cy), (10 + box.r) / 2, box.g / 2, box.b / 2, 3));
    EXPECT_TRUE(Near(frame.Pixel(cx + 100, cy), box.r, box.g, box.b, 0));
    EXPECT_EQ(log.Count("sprite not drawn: resource \"Sprites/none.png\" not found"), 1);
    std::filesystem::remove_all(dir);
}

// <sprite=N> draws the N-th sprite of the label's own set (tinted by the label's colour, white
// here): two labels of the same text but other sets draw other pictures, and an index past the
// set draws nothing.
TEST_F(RendererTest, ASpriteIndexDrawsThePictureOfTheLabelsSpriteSet) {
    const auto dir = std::filesystem::temp_directory_path() / "quillfen-frontend-sprite-set";
    std::filesystem::create_directories(dir / "Sprites" / "UI");
    for (auto [name, r, g, b] : {std::tuple<const char*, Uint8, Uint8, Uint8>{"green", 10, 200, 30},
                                  std::tuple<const char*, Uint8, Uint8, Uint8>{"blue", 20, 40, 220}}) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, r, g, b, 255));
        ASSERT_EQ(IMG_SavePNG(picture, (dir / "Sprites" / "UI" / (std::string(name) + ".png")).c_str()), 0);
        SDL_FreeSurface(picture);
    }
    Engine::Resources::SetRoots({dir});
    LoadInline(R"({"name":"Second","rect":{"pos":[-150,0],"size":[120,120]},
                   "components":[{"type":"Label","text":"<sprite=1>","fontSize":100,"color":"#FFFFFF","spriteSet":["green","blue"]}]},
                  {"name":"First","rect":{"pos":[0,0],"size":[120,120]},
                   "components":[{"type":"Label","text":"<sprite=1>","fontSize":100,"color":"#FFFFFF","spriteSet":["blue","green"]}]},
                  {"name":"Past","rect":{"pos":[150,0],"size":[120,120]},
                   "components":[{"type":"Label","text":"<sprite=2>","fontSize":100,"color":"#FFFFFF","spriteSet":["blue","green"]}]})");
    Frame();
    auto& frame = Frame();
    const int cx = frame.Width() / 2, cy = frame.Height() / 2;

    EXPECT_TRUE(Near(frame.Pixel(cx - 150, cy), 20, 40, 220));
    EXPECT_TRUE(Near(frame.Pixel(cx, cy), 10, 200, 30));
    const SDL_Color box = UiRenderer::kLetterbox;
    EXPECT_TRUE(Near(frame.Pixel(cx + 150, cy), box.r, box.g, box.b, 0));
    std::filesystem::remove_all(dir);
}

TEST_F(RendererTest, ScaledAndSlicedSpritesLookTheSameOnceMadeAtTheirDrawnSize) {
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    LoadInline(R"({"name":"Sliced","rect":{"pos":[0,200],"size":[500,140]},"components":[{"type":"Image","sprite":"Sprites/UI/btn_red.png","slice":48}]},
                  {"name":"Scaled","rect":{"pos":[0,-200],"size":[90,90]},"components":[{"type":"Image","sprite":"Sprites/UI/coin.png"}]})");
    auto& first = Frame();   // drawn piece by piece; the made copies are used from the next frames on
    std::vector<SDL_Color> before;
    for (int y = 0; y < first.Height(); y += 7)
        for (int x = 0; x < first.Width(); x += 7) before.push_back(first.Pixel(x, y));
    Frame();
    auto& later = Frame();
    EXPECT_GT(later.Renderer().Baked(), 0u);
    int differing = 0;
    std::size_t i = 0;
    for (int y = 0; y < later.Height(); y += 7)
        for (int x = 0; x < later.Width(); x += 7, ++i)
            if (!Near(later.Pixel(x, y), before[i].r, before[i].g, before[i].b, 24)) ++differing;
    EXPECT_LT(differing, 12);
}

// A scene of what screens draw: an opaque background, a label, a figure part turned a little, a
// glow turned a lot, a translucent dim, a sliced panel, a masked list and a faded picture.
constexpr const char* kLayered = R"(
    {"name":"Bg","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"components":[{"type":"Image","sprite":"Sprites/UI/bg_home.png"}]},
    {"name":"Title","rect":{"pos":[0,500],"size":[600,120]},"components":[{"type":"Label","text":"成语填字","fontSize":80,"color":"#3A2A1A"}]},
    {"name":"Head","rect":{"pos":[-150,200],"size":[220,275],"rotation":2},"components":[{"type":"Image","sprite":"Sprite/Upgrade/bones/stratum/rank_01/head.png"}]},
    {"name":"Coin","rect":{"pos":[200,300],"size":[90,90]},"components":[{"type":"Image","sprite":"Sprites/UI/coin.png"}]},
    {"name":"Glow","rect":{"pos":[150,-350],"size":[300,300],"rotation":40},"components":[{"type":"Image","sprite":"Sprites/UI/result_rays.png"}]},
    {"name":"Dim","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"components":[{"type":"Image","color":"#2A1608B3"}]},
    {"name":"Panel","rect":{"pos":[0,-150],"size":[620,700]},"components":[{"type":"Image","sprite":"Sprites/UI/dialog.png","slice":64}],
     "children":[
       {"name":"List","rect":{"size":[500,400]},"components":[{"type":"RectMask"}],"children":[
         {"name":"Row","rect":{"pos":[0,150],"size":[480,200]},"components":[{"type":"Image","sprite":"Sprites/UI/card.png","slice":30}]},
         {"name":"Faded","rect":{"pos":[0,-100],"size":[190,236]},"components":[{"type":"Image","sprite":"Sprites/UI/cell_beauty.png","color":"#2A140A80"}]}]}]}
)";

void ExpectSamePixels(const Frontend::OffscreenFrame& a, const Frontend::OffscreenFrame& b, const std::string& step) {
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const SDL_Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
    EXPECT_EQ(differing, 0) << step << ": first at (" << firstX << ", " << firstY << ")";
}

// Each change drawn over the last frame, only where it changed, gives the very pixels of the
// same frame drawn whole.
TEST_F(RendererTest, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    auto* root = LoadInline(kLayered);
    Frontend::OffscreenFrame kept(DesignCanvas().width, DesignCanvas().height);
    Frontend::OffscreenFrame whole(DesignCanvas().width, DesignCanvas().height);
    auto step = [&](const std::string& what, const std::function<void()>& change) {
        change();
        kept.Render();
        whole.Renderer().Invalidate();
        whole.Render();
        ExpectSamePixels(kept, whole, what);
    };
    auto find = [&](const char* path) { return root->Find(path); };
    step("first frame", [] {});
    step("made copies in use", [] {});
    step("a sprite moved", [&] { find("Coin")->Rect().anchoredPosition.x += 37; });
    step("a turn changed", [&] { find("Head")->Rect().rotation = -2.6f; });
    step("the turn again", [] {});
    step("the glow spun on", [&] { find("Glow")->Rect().rotation = 47; });
    step("a label's text changed", [&] { find("Title")->GetComponent<Engine::Label>()->SetText("第250关"); });
    step("the list scrolled under its mask", [&] { find("Panel/List/Row")->Rect().anchoredPosition.y += 120; });
    step("a faded picture brightened", [&] { find("Panel/List/Faded")->GetComponent<Engine::Image>()->color.a = 0.9f; });
    step("a piece gone", [&] { find("Coin")->SetActive(false); });
    step("a piece back", [&] { find("Coin")->SetActive(true); });
    step("the dim lighter", [&] { find("Dim")->GetComponent<Engine::Image>()->color.a = 0.4f; });
    step("the panel moved", [&] { find("Panel")->Rect().anchoredPosition.y += 40; });
}

// What changes under an opaque piece never shows: nothing is drawn for it.
TEST_F(RendererTest, AChangeHiddenUnderAnOpaquePieceNeedsNoDrawing) {
    auto* root = LoadInline(R"({"name":"Under","rect":{"pos":[0,0],"size":[100,100]},"components":[{"type":"Image","color":"#FF0000"}]},
                               {"name":"Cover","rect":{"pos":[0,0],"size":[400,400]},"components":[{"type":"Image","color":"#0000FF"}]})");
    auto& frame = Frame();
    root->Find("Under")->Rect().anchoredPosition.x += 50;
    EXPECT_FALSE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
    root->Find("Cover")->GetComponent<Engine::Image>()->color.a = 0.5f;
    EXPECT_TRUE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
}

// A piece that moves is drawn again where it was and where it is, and nowhere else.
TEST_F(RendererTest, APieceThatMovesIsDrawnAgainOnlyWhereItWasAndIs) {
    auto* root = LoadInline(R"({"name":"Bg","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"components":[{"type":"Image","color":"#F6EBD2"}]},
                               {"name":"Dot","rect":{"pos":[0,0],"size":[40,40]},"components":[{"type":"Image","color":"#2050C0"}]})");
    auto& frame = Frame();
    root->Find("Dot")->Rect().anchoredPosition.x += 10;
    ASSERT_TRUE(frame.Renderer().Prepare(frame.Width(), frame.Height()));
    frame.Renderer().Render();
    ASSERT_EQ(frame.Renderer().Drawn().size(), 1u);
    const SDL_Rect drawn = frame.Renderer().Drawn()[0];
    const int cx = frame.Width() / 2, cy = frame.Height() / 2;
    EXPECT_EQ(drawn.x, cx - 20);
    EXPECT_EQ(drawn.y, cy - 20);
    EXPECT_EQ(drawn.w, 50);
    EXPECT_EQ(drawn.h, 40);
    EXPECT_TRUE(Near(frame.Pixel(cx + 25, cy), 0x20, 0x50, 0xC0));
    EXPECT_TRUE(Near(frame.Pixel(cx - 15, cy), 0xF6, 0xEB, 0xD2));
}

// The font file is read once: every size, weight and outline after the first, and a second
// library, open from the copy in memory, so they open even when the file has gone since.
TEST_F(RendererTest, TheFontFileIsReadOnceForEverySizeAndEveryLibrary) {
    const auto found = Frontend::FontLibrary::Locate();
    ASSERT_TRUE(found);
    const auto copy = std::filesystem::temp_directory_path() / "quillfen-font-read-once.ttc";
    std::filesystem::copy_file(found->path, copy, std::filesystem::copy_options::overwrite_existing);
    const std::string chosen = copy.string() + ":" + std::to_string(found->face);
    ASSERT_EQ(setenv("QUILLFEN_FONT", chosen.c_str(), 1), 0);
    {
        Frontend::FontLibrary first, second;
        ASSERT_EQ(second.File().path, copy.string());
        ASSERT_NE(first.Get(24, false, 0), nullptr);
        std::filesystem::remove(copy);
        EXPECT_NE(first.Get(40, true, 0), nullptr);
        EXPECT_NE(first.Get(40, false, 2), nullptr);
        EXPECT_NE(second.Get(18, false, 0), nullptr);
    }
    unsetenv("QUILLFEN_FONT");
    std::filesystem::remove(copy);
}

// The width and height of the PNG a screenshot writes, or {0, 0} when it wrote none.
std::pair<int, int> ScreenshotSize() {
    // One file per test: ctest runs the tests of this file side by side.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quillfen-screenshot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
    std::filesystem::remove(path);
    if (!Frontend::Screenshot::Save(path.string()).empty()) return {0, 0};
    SDL_Surface* read = IMG_Load(path.c_str());
    std::pair<int, int> size = read ? std::pair{read->w, read->h} : std::pair{0, 0};
    SDL_FreeSurface(read);
    std::filesystem::remove(path);
    return size;
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsAPngOfTheDesignSize) {
    Load("home.json");
    EXPECT_EQ(ScreenshotSize(), (std::pair{DesignCanvas().width, DesignCanvas().height}));
}

TEST_F(RendererTest, TheScreenshotSizeIsTheOneTheCanvasTemplateDeclares) {
    EXPECT_THAT(Frontend::Screenshot::Save("unused.png"), ::testing::HasSubstr("no canvas on screen"));
    auto parsed = Engine::Template::FromText(R"({"name":"UIRoot","components":[{"type":"Canvas","size":[600,900]}]})", "inline");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    parsed.prefab.Instantiate(nullptr);
    EXPECT_EQ(ScreenshotSize(), (std::pair{600, 900}));
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenSaysWhy) {
    Load("home.json");
    EXPECT_THAT(Frontend::Screenshot::Save("/nonexistent-folder/shot.png"),
                ::testing::StartsWith("screenshot /nonexistent-folder/shot.png cannot be written"));
}

} // namespace
} // namespace Quillfen::Test

namespace Quillfen::Test {
namespace {

// The rows a dark stroke reaches in x0..x1, top first.
std::pair<int, int> InkRows(const Frontend::OffscreenFrame& frame, int x0, int x1) {
    int top = -1, bottom = -1;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (frame.Pixel(x, y).r < 80) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST_F(RendererTest, AFinalNewlineDoesNotLiftACentredLine) {
    // Texts read from files end with a newline; the line must sit where the bare line sits.
    LoadInline(R"({"name":"Paper","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                   "components":[{"type":"Image","color":"#FFFFFF"}]},
                  {"name":"Bare","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"pivot":[0,0.5],"size":[375,200]},
                   "components":[{"type":"Label","text":"一行字。","fontSize":40,"color":"#000000"}]},
                  {"name":"FromFile","rect":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"pivot":[0,0.5],"size":[375,200]},
                   "components":[{"type":"Label","text":"一行字。\n","fontSize":40,"color":"#000000"}]})");
    auto& frame = Frame();
    const auto bare = InkRows(frame, 0, frame.Width() / 2);
    const auto fromFile = InkRows(frame, frame.Width() / 2, frame.Width());
    ASSERT_GT(bare.first, 0);
    EXPECT_NEAR(fromFile.first, bare.first, 1);
    EXPECT_NEAR(fromFile.second, bare.second, 1);
}

} // namespace
} // namespace Quillfen::Test
