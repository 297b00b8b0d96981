// Right and wrong cells read apart without their colours: the shipped board drawn offscreen with a
// right and a wrong cell, seen through a simulated deuteranopia (Machado et al. 2009, severity 1)
// and in greyscale, still differs clearly between the two cells, and each shows its mark.
#include "FrontendTest.h"

#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "screens/GameUI.h"
#include "screens/ScreensTestSupport.h"
#include "storage/StorageRecordStore.h"
#include "support/CanvasSize.h"

#include <array>
#include <cmath>
#include <vector>

namespace Quillfen::Test {
namespace {

using Pixels = std::vector<std::array<float, 3>>;   // sRGB, 0 to 255, row by row

float ToLinear(float c) {
    c /= 255;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return 255 * (c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f);
}

// Deuteranopia as Machado, Oliveira and Fernandes simulate it, on linear light.
Pixels Deuteranopia(const Pixels& in) {
    static constexpr float m[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                      {0.280085f, 0.672501f, 0.047413f},
                                      {-0.011820f, 0.042940f, 0.968881f}};
    Pixels out;
    for (const auto& p : in) {
        const float l[3] = {ToLinear(p[0]), ToLinear(p[1]), ToLinear(p[2])};
        std::array<float, 3> q{};
        for (int r = 0; r < 3; ++r) q[r] = ToSrgb(m[r][0] * l[0] + m[r][1] * l[1] + m[r][2] * l[2]);
        out.push_back(q);
    }
    return out;
}

// Rec. 709 luma of the encoded values, in all three channels.
Pixels Greyscale(const Pixels& in) {
    Pixels out;
    for (const auto& p : in) {
        const float y = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
        out.push_back({y, y, y});
    }
    return out;
}

float MeanAbsoluteDifference(const Pixels& a, const Pixels& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 3; ++c) sum += std::abs(a[i][c] - b[i][c]);
    return static_cast<float>(sum / (3.0 * static_cast<double>(a.size())));
}

std::size_t DarkPixels(const Pixels& grey, float below) {
    return static_cast<std::size_t>(std::count_if(grey.begin(), grey.end(), [&](const auto& p) { return p[0] < below; }));
}

QuestionMainTableDataItem OneRow() {
    QuestionMainTableDataItem row;
    row.Id = 1;
    row.Word = {"一", "二", "三", "四", "五"};
    row.Posx = {0, 1, 2, 3, 4};
    row.Posy = {0, 1, 0, 1, 0};
    row.Answer = {1, 3, 4};
    return row;
}

class CellMarksTest : public ScreensTest {
protected:
    CellMarksTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TimerManager::Init();
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();
        TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{OneRow()});
    }
    // The cell's rectangle from the last frame drawn at the canvas's own size.
    Pixels Crop(const Frontend::OffscreenFrame& frame, const PieceItem& cell) const {
        const Engine::Rect r = Engine::Layout::CanvasRect(cell.Object());
        const int x0 = static_cast<int>(std::lround(r.x)), w = static_cast<int>(std::lround(r.w));
        const int y0 = static_cast<int>(std::lround(DesignCanvas().Size().y - r.y - r.h)), h = static_cast<int>(std::lround(r.h));
        Pixels out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const SDL_Color c = frame.Pixel(x, y);
                out.push_back({static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)});
            }
        return out;
    }
    static void Press(PieceItem* piece) {
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->Object().GetComponent<Engine::Button>()->Press());
    }
    static void ShowMarks(PieceItem& cell, bool shown) {
        for (const char* layer : {"_ansRightBgGo", "_ansWrongBgGo"})
            if (Engine::SceneObject* l = cell.Object().Find(layer))
                for (std::size_t i = 0; i < l->ChildCount(); ++i) l->Child(i)->SetActive(shown);
    }
};

TEST_F(CellMarksTest, RightAndWrongCellsDifferClearlyUnderDeuteranopiaAndInGreyscaleByTheirMarks) {
    GameUI* ui = Open<GameUI>(UINameCode::GameUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    ASSERT_EQ(ui->Board().Cursor(), 1);
    Press(ui->CandidateItem(1));   // 二 rightly into cell 1; the cursor goes on to cell 3
    Press(ui->CandidateItem(4));   // 五 wrongly into cell 3
    Frames(1);
    PieceItem& right = *ui->CellItem(1);
    PieceItem& wrong = *ui->CellItem(3);
    ASSERT_EQ(right.State(), PieceState::AnsRight);
    ASSERT_EQ(wrong.State(), PieceState::AnsWrong);
    // The cursor moves off the wrong cell, and the characters go: only the cells' states are compared.
    ui->FindNode("_cursorRectTransform")->SetActive(false);
    for (PieceItem* cell : {&right, &wrong}) cell->Object().Find("_wordTMP")->SetActive(false);

    Frontend::OffscreenFrame frame(DesignCanvas().width, DesignCanvas().height);
    frame.Render();
    const Pixels a = Crop(frame, right), b = Crop(frame, wrong);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 60u * 60u);
    const float deut = MeanAbsoluteDifference(Deuteranopia(a), Deuteranopia(b));
    const float grey = MeanAbsoluteDifference(Greyscale(a), Greyscale(b));
    const float both = MeanAbsoluteDifference(Greyscale(Deuteranopia(a)), Greyscale(Deuteranopia(b)));
    const std::size_t darkRight = DarkPixels(Greyscale(Deuteranopia(a)), 100);
    const std::size_t darkWrong = DarkPixels(Greyscale(Deuteranopia(b)), 100);

    // The same two cells without their marks: what the colours alone give.
    ShowMarks(right, false);
    ShowMarks(wrong, false);
    frame.Render();
    const Pixels a0 = Crop(frame, right), b0 = Crop(frame, wrong);
    const float bothBare = MeanAbsoluteDifference(Greyscale(Deuteranopia(a0)), Greyscale(Deuteranopia(b0)));
    const std::size_t darkBare = DarkPixels(Greyscale(Deuteranopia(a0)), 100) + DarkPixels(Greyscale(Deuteranopia(b0)), 100);

    // Some 5 % of the full range on average over the whole cell, as seen by each vision.
    EXPECT_GT(deut, 12) << "deuteranopia";
    EXPECT_GT(grey, 12) << "greyscale";
    EXPECT_GT(both, 12) << "deuteranopia in greyscale";
    // Each cell shows its mark: dark pixels on a light cell that the bare cells lack, in shapes
    // that do not cover each other.
    EXPECT_GT(darkRight, 100u);
    EXPECT_GT(darkWrong, 100u);
    EXPECT_EQ(darkBare, 0u);
    std::size_t apart = 0;
    const Pixels ga = Greyscale(Deuteranopia(a)), gb = Greyscale(Deuteranopia(b));
    for (std::size_t i = 0; i < ga.size(); ++i) apart += (ga[i][0] < 100) != (gb[i][0] < 100);
    EXPECT_GT(apart, 200u);
    EXPECT_GT(both - bothBare, 5) << "the marks, not the colours, carry the difference";
}

} // namespace
} // namespace Quillfen::Test
