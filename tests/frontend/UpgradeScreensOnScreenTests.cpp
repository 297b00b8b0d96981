// The rank and house grids drawn from their shipped templates: the current row's cell on its
// gold background, the locked ones darkened under their mask, the cells clipped to the grid.
#include "FrontendTest.h"

#include "data/TableHelper.h"
#include "engine/GridView.h"
#include "engine/Layout.h"
#include "foundation/RecordStore.h"
#include "screens/StratumMainUI.h"
#include "screens/ScreensTestSupport.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"
#include "support/CanvasSize.h"


namespace Quillfen::Test {
namespace {

class UpgradeScreensOnScreenTest : public ScreensTest {
protected:
    UpgradeScreensOnScreenTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();
    }
    Frontend::OffscreenFrame& Draw() {
        if (!_frame) _frame = std::make_unique<Frontend::OffscreenFrame>(DesignCanvas().width, DesignCanvas().height);
        _frame->Render();
        return *_frame;
    }
    // The pixel at the middle of a cell's node, y down from the top of the frame.
    static SDL_Color At(Frontend::OffscreenFrame& frame, const Engine::SceneObject& node, Engine::Vec2 offset = {0, 0}) {
        const Engine::Vec2 p = UIHelper::GetUICanvasRelativePos(node);
        const Engine::Vec2 size = Engine::Layout::LocalSize(node);
        const Engine::Vec2 centre = DesignCanvas().Size() * 0.5f;
        return frame.Pixel(static_cast<int>(centre.x + p.x + size.x / 2 + offset.x),
                           static_cast<int>(centre.y - p.y + size.y / 2 + offset.y));
    }

private:
    std::unique_ptr<Frontend::OffscreenFrame> _frame;
};

TEST_F(UpgradeScreensOnScreenTest, TheCurrentRanksCellIsDrawnGoldAndALockedOneDarkened) {
    UIHelper::OpenUI(UINameCode::StratumMainUI);
    Frames(3);
    auto* ui = dynamic_cast<StratumMainUI*>(UIHelper::GetUI(UINameCode::StratumMainUI));
    ASSERT_NE(ui, nullptr) << log.Dump();
    Engine::GridView& grid = *ui->CellGridView()->Grid();
    Frontend::OffscreenFrame& frame = Draw();
    const SDL_Color current = At(frame, *grid.CellOf(0), {-78, 0});   // inside the left rim, beside the picture
    const SDL_Color locked = At(frame, *grid.CellOf(1), {-78, 0});
    EXPECT_GT(current.r, 230);
    EXPECT_GT(current.g, 170);
    EXPECT_LT(current.b, 180) << "gold, not the cream of an unselected cell";
    EXPECT_LT(locked.r, 180) << "the mask darkens a locked cell";
}

TEST_F(UpgradeScreensOnScreenTest, TheHouseGridDrawsItsPictures) {
    UIHelper::OpenUI(UINameCode::HouseMainUI);
    Frames(3);
    ASSERT_NE(UIHelper::GetUI(UINameCode::HouseMainUI), nullptr) << log.Dump();
    Draw();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

} // namespace
} // namespace Quillfen::Test
