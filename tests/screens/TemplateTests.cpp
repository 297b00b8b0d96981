/*
 * Checks the screens' JSON templates against what the screen classes look up in them, then opens
 * the screens for real. Cases() is the table of expectations; the parameterised test loads each
 * row's template with LoadJson, searches it with FindNode and Walk, and goes on to open the screen
 * only if every component type it collected is registered. A second fixture reads the same
 * templates for things a name cannot tell, such as the order and number of children. A template
 * that is missing or cannot be parsed comes back as a JSON value that is no object, and has to be
 * turned away before the tree is searched.
 */
#include "ScreensTestSupport.h"

#include "engine/AnimationClip.h"
#include "engine/Button.h"
#include "engine/Template.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace Quillfen::Test {
namespace {

using nlohmann::json;

// One row of expectations for a screen. The node and button lists name what must be present and do
// not forbid more. The last flag has a default so that a row can leave it off; only the rank and
// house select screens set it.
struct TemplateCase {
    UINameCode code;
    std::string name;                 // the screen table's name for the code
    std::vector<std::string> nodes;   // names the screen binds (at any depth)
    std::vector<int> args;            // button codes the screen acts on
    bool closesWithNothingWaiting = false;   // a select screen with no row to show closes itself
};

// What each screen's class finds in its template.
const std::vector<TemplateCase>& Cases() {
    // Built once on first use, so the test instantiation and the row count below read the same
    // rows, and the returned reference stays good for the whole run.
    static const std::vector<TemplateCase> cases = {
        {UINameCode::GlobalClickEffectUI, "GlobalClickEffectUI", {}, {}},
        {UINameCode::LoadingMaskUI, "LoadingMaskUI", {}, {}},
        {UINameCode::LoadingPageUI, "LoadingPageUI", {"ProgressSlider", "ProgressText", "TipText"}, {}},
        {UINameCode::LoginUI, "LoginUI", {"LoadingText"}, {}},
        {UINameCode::SimpleTipsUI, "SimpleTipsUI", {}, {}},
        {UINameCode::SimpleHelpUI, "SimpleHelpUI", {"_titleTMP", "_contentTMP"}, {0}},
        {UINameCode::BezierRainUI, "BezierRainUI", {"_pool"}, {}},
        {UINameCode::AgreementUI, "AgreementUI", {"_titleTMP", "_contentTMP"}, {0}},
        {UINameCode::FakeVideoAdUI, "FakeVideoAdUI", {"_content", "_skipBtnGO", "_timeTMP", "_fakeAdImg"}, {0}},
        {UINameCode::HomeUI, "HomeUI",
         {"_currentLevelTMP", "_startButtonTMP", "_houseImg", "_stratumDragon", "_beautyDragon", "_houseUpgradeHint",
          "_stratumUpgradeHint", "_beautyUpgradeHint", "MoneyBar", "PowerBar", "RedSkyRPRegion", "_flyingGo",
          "RedMissionRPButton", "RedReceiveRPButton", "_barImg", "_fullTxtGo", "_starTotalTMP"},
         {0, 1, 101, 102, 103, 104, 999}},
        {UINameCode::GameUI, "GameUI",
         {"_titleLevelTMP", "_chessPieceContainer", "_candidateContainer", "_wideCandidateContainer",
          "_cursorRectTransform",
          "_bottomWithdrawBarGO", "_withdrawMoneyTMP", "_withdrawProgressTMP", "_withdrawProgressImg",
          "_clickEffectPoolTransform", "_wordTMP", "_solidBgGo", "_ansBlankFgGo", "_ansRightBgGo", "_ansWrongBgGo",
          "_hintCostTMP"},
         {0, 1, 2, 3}},
        {UINameCode::RankUI, "RankUI", {}, {0}},
        {UINameCode::SettingUI, "SettingUI",
         {"_musicButtonGo", "_soundButtonGo", "_vibrationButtonGo", "_textSizeButtonGo", "_trayModeClassicGo",
          "_trayModeDecoysGo", "_musicVolumeSlider", "_musicVolumeTMP", "_soundVolumeSlider", "_soundVolumeTMP"},
         {0, 1, 2, 3, 4, 5, 6, 201, 202, 203}},
        {UINameCode::PowerGetUI, "PowerGetUI", {"_numTMP", "_buttonReceiveRT", "_powerNowTMP"}, {0, 1, 2}},
        {UINameCode::PowerTipUI, "PowerTipUI", {}, {0}},
        {UINameCode::ResultUI, "ResultUI",
         {"_levelTMP", "_currentLevelTMP", "_targetLevelTMP", "_upgradeHintTMP", "_upgradePanelGO",
          "_progressBarFgImg", "_progressCursorRT", "_upgradeIconImg", "StarLeft", "StarMiddle", "StarRight",
          "_starsWhyTMP", "_replayNoteTMP"},
         {0, 1, 2}},
        {UINameCode::QuestionReplaceUI, "QuestionReplaceUI", {}, {0, 1}},
        {UINameCode::GameHelpUI, "GameHelpUI", {"_animation", "_hintWordTMP", "_progPointBgParentRT", "_progPointFgRT"}, {0, 1, 2}},
        {UINameCode::StratumMainUI, "StratumMainUI", {"_cellGridView"}, {0}},
        {UINameCode::StratumUpgradeSelectUI, "StratumUpgradeSelectUI", {"_nameTMP", "_iconImg"}, {0, 2}, true},
        {UINameCode::StratumUpgradeResultUI, "StratumUpgradeResultUI",
         {"_nameTMP", "_normalDesTMP", "_speicalDesTMP", "_iconImg", "_normalGO", "_speicalGO"},
         {0}},
        {UINameCode::HouseMainUI, "HouseMainUI", {"_cellGridView"}, {0}},
        {UINameCode::HouseUpgradeSelectUI, "HouseUpgradeSelectUI", {"_nameTMP", "_iconImg"}, {0, 2}, true},
        {UINameCode::HouseUpgradeResultUI, "HouseUpgradeResultUI",
         {"_nameTMP", "_normalDesTMP", "_speicalDesTMP", "_iconImg", "_normalGO", "_speicalGO"},
         {0}},
        {UINameCode::BeautyMainUI, "BeautyMainUI", {"_cellGridView"}, {0}},
        {UINameCode::BeautyInfoUI, "BeautyInfoUI", {"_nameTMP", "_desTMP", "_portraitImg", "_boxGO"}, {0, 1, 2}},
        {UINameCode::BeautyUpgradeUI, "BeautyUpgradeUI", {"_candidates", "_normalGO", "_specialGO"}, {0, 2}},
        {UINameCode::BeautyUpgradeResultUI, "BeautyUpgradeResultUI",
         {"_nameTMP", "_normalDesTMP", "_speicalDesTMP", "_iconImg", "_normalGO", "_speicalGO"},
         {0}},
        {UINameCode::IdiomMeaningUI, "IdiomMeaningUI", {"_panelRT", "_listRT", "_idiomTMP", "_readingTMP", "_meaningTMP"}, {0}},
        {UINameCode::QuitConfirmUI, "QuitConfirmUI", {}, {0, 1}},
        {UINameCode::RewardPacketUI, "RewardPacketUI", {"_titleTMP", "_coinsTMP", "_powerTMP", "_packetRT"}, {0}},
        {UINameCode::LevelListUI, "LevelListUI", {"_cellGridView", "_summaryTMP"}, {0}},
    };
    return cases;
}

// Reads the file at the config's folder and name with ".json" added. Missing text gives a null
// value, and with exceptions switched off a parse error gives a discarded one; neither passes
// is_object(), so the caller needs just that one check.
json LoadJson(const UIConfigObject& config) {
    const auto text = Engine::Resources::Load(Engine::Resources::Join(config.Url, config.UIName) + ".json",
                                              Engine::ResourceKind::Text);
    if (!text) return json();
    return json::parse(text.data, nullptr, false);
}

// Searches depth first and returns the first match, the starting node included, or null. The
// pointer leads into the caller's JSON, which must outlive it. value() throws on anything but an
// object, so the root has to be checked beforehand.
const json* FindNode(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (auto ch = node.find("children"); ch != node.end())
        for (const json& child : *ch)
            if (const json* found = FindNode(child, name)) return found;
    return nullptr;
}

// Calls fn on a node before its children. Like FindNode it follows "children" only, so a template
// kept inside a component, such as the cell of a grid, is not visited.
void Walk(const json& node, const std::function<void(const json&)>& fn) {
    fn(node);
    if (auto ch = node.find("children"); ch != node.end())
        for (const json& child : *ch) Walk(child, fn);
}

// GoogleTest finds this by argument-dependent lookup and prints the screen's name for a failing
// parameter instead of raw bytes. It has to stay in the namespace of TemplateCase.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class TemplateTest : public ScreensTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateTest, IsAtItsFolderAndNameWithTheNodesAndButtonsItsScreenUses) {
    const TemplateCase& c = GetParam();
    const UIConfigObject* config = UIHelper::GetUIConfig(c.code);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->UIName, c.name);
    const json root = LoadJson(*config);
    ASSERT_TRUE(root.is_object()) << config->Url << "/" << config->UIName << " is missing or not JSON";
    EXPECT_EQ(root.value("name", ""), config->UIName);

    // The screen's class sits on the root, under the screen's own name.
    bool hasClass = false;
    for (const json& component : root.value("components", json::array()))
        hasClass = hasClass || component.value("type", "") == config->UIName;
    EXPECT_TRUE(hasClass) << config->UIName << " root lacks its screen component";

    // EXPECT rather than ASSERT, so that one run reports every node a template lacks.
    for (const std::string& name : c.nodes) EXPECT_NE(FindNode(root, name), nullptr) << config->UIName << " lacks " << name;
    std::set<int> args;
    std::set<std::string> types;
    // One walk gathers both sets: the button codes compared just below, and the component types
    // that decide whether the screen can be built. A Button without an "arg" adds no code.
    Walk(root, [&](const json& node) {
        for (const json& component : node.value("components", json::array())) {
            const std::string type = component.value("type", "");
            types.insert(type);
            if (type == "Button" && component.contains("arg")) args.insert(component["arg"].get<int>());
        }
    });
    for (int arg : c.args) EXPECT_TRUE(args.contains(arg)) << config->UIName << " has no button " << arg;

    // Screens whose classes exist are built and opened for real; the others must be well formed.
    bool known = true;
    // One unregistered type is enough to end the test after the JSON checks, since the template
    // could not be built whole.
    for (const std::string& type : types) known = known && Engine::ComponentRegistry::Find(type);
    if (!known) return;
    // Building straight from the JSON first puts the template reader's own error into the failure
    // text.
    ASSERT_TRUE(Engine::Template::FromJson(root, config->UIName).prefab) << Engine::Template::FromJson(root, config->UIName).error;
    UIManager::OpenUI(ToInt(c.code));
    Frames(3);
    UIBase* screen = UIManager::GetUI(ToInt(c.code));
    if (c.closesWithNothingWaiting) {
        // It was built and bound its nodes, then went: these tests keep no tables.
        EXPECT_EQ(screen, nullptr);
        // The screen is already gone, so the log is the only trace left of whether its nodes were
        // found.
        EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "lacks")) << log.Dump();
        return;
    }
    ASSERT_NE(screen, nullptr) << log.Dump();
    EXPECT_EQ(screen->ClassName(), config->UIName);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "lacks")) << log.Dump();
    // The codes are looked up a second time on the built Button components, because being in the
    // file does not prove that they came through the building.
    for (int arg : c.args) {
        std::vector<Engine::Button*> buttons;
        screen->Object().GetComponentsInChildren(buttons, true);
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&](auto* b) { return b->arg == arg; }));
    }
}

// The names may hold only letters, digits and underscores and must be unique in the suite; the
// numeric code followed by the screen's name meets both.
INSTANTIATE_TEST_SUITE_P(Screens, TemplateTest, ::testing::ValuesIn(Cases()), [](const auto& test) {
    return std::to_string(ToInt(test.param.code)) + "_" + test.param.name;
});

// The number is written by hand and not taken from the screen table, so adding or removing a row
// in Cases() means changing it here too.
TEST(TemplateTableTest, EveryRegisteredScreenHasACase) { EXPECT_EQ(Cases().size(), 32u); }

// Shapes the later screen classes rely on, beyond names.
class TemplateShapeTest : public ScreensTest {
protected:
    // The config is dereferenced unchecked, so the code must be one that the screen table holds.
    json Load(UINameCode code) { return LoadJson(*UIHelper::GetUIConfig(code)); }
    // Takes direct children only and keeps their order. A child without a name still gets an
    // entry, so positions in the result match positions in the template.
    static std::vector<std::string> ChildNames(const json& node) {
        std::vector<std::string> names;
        for (const json& child : node.value("children", json::array())) names.push_back(child.value("name", ""));
        return names;
    }
};

TEST_F(TemplateShapeTest, BoardCellsHaveTheirFourLayersFirstAndTheTraysHoldTwelveAndEighteenCandidates) {
    const json game = Load(UINameCode::GameUI);
    const json* board = FindNode(game, "_chessPieceContainer");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ((*board)["children"].size(), 1u) << "the board holds only its model cell";
    const std::vector<std::string> layers = ChildNames((*board)["children"][0]);
    // This guards the range below, which reads four names from the start. A cell may have more
    // children after them, and those are not compared.
    ASSERT_GE(layers.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(layers.begin(), layers.begin() + 4),
              (std::vector<std::string>{"_solidBgGo", "_ansBlankFgGo", "_ansRightBgGo", "_ansWrongBgGo"}));
    // Each tray holds its look (the wells) beside its candidates; the wide one, with room for the
    // decoys the level generator writes, as many as its tray with decoys holds.
    const auto candidates = [](const json& tray) {
        // Only a direct child with a PieceItem component counts as a candidate, so the decoration
        // beside them does not change the number.
        std::size_t n = 0;
        for (const json& child : tray["children"])
            for (const json& component : child.value("components", json::array()))
                n += component.value("type", "") == "PieceItem";
        return n;
    };
    EXPECT_EQ(candidates(*FindNode(game, "_candidateContainer")), 12u);
    EXPECT_EQ(candidates(*FindNode(game, "_wideCandidateContainer")), 18u);
    // A node without an "active" key counts as active, so the template has to say false outright.
    EXPECT_FALSE(FindNode(game, "_wideCandidateContainer")->value("active", true)) << "the usual tray shows first";
    // The search starts at the board and not at the root, where the same name must be found
    // according to the game screen's row in Cases().
    EXPECT_EQ(FindNode(*board, "_cursorRectTransform"), nullptr) << "the cursor is not a cell";
}

TEST_F(TemplateShapeTest, PagedAndCardScreensHaveOneClipAndDotPerPageOrOneChildPerCard) {
    const json help = Load(UINameCode::GameHelpUI);
    // The help animation is one mini board; its player's file holds a clip for each page.
    const json& player = (*FindNode(help, "_animation"))["components"].at(0);
    // The player has to be the first component on its node, as it is picked by position.
    ASSERT_EQ(player.value("type", ""), "AnimationPlayer");
    const auto file = Engine::Resources::Load(player.value("clips", ""), Engine::ResourceKind::Text);
    ASSERT_TRUE(file) << file.error;
    std::vector<std::string> clips;
    for (const Engine::AnimationClip& clip : Engine::AnimationClip::ReadAll(json::parse(file.data), file.path))
        clips.push_back(clip.name);
    // The comparison covers names, order and number, so a clip added, renamed or moved in the file
    // fails here.
    EXPECT_EQ(clips, (std::vector<std::string>{"anim_playintroduction_1", "anim_playintroduction_2",
                                               "anim_playintroduction_3", "anim_playintroduction_4"}));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "animation")) << log.Dump();
    // Four dots for the four clips above: a change in the number of pages has to be made in both
    // places.
    EXPECT_EQ((*FindNode(help, "_progPointBgParentRT"))["children"].size(), 4u);
    const json upgrade = Load(UINameCode::BeautyUpgradeUI);
    const json cards = *FindNode(upgrade, "_candidates");
    ASSERT_EQ(cards["children"].size(), 3u);
    // The parts are searched within each card separately, so one card cannot make up for what
    // another lacks.
    for (const json& card : cards["children"])
        for (const char* part : {"_downGO", "_upGO", "_cursorGO", "_iconImg", "_nameTMP"})
            EXPECT_NE(FindNode(card, part), nullptr) << part;
    const json info = Load(UINameCode::BeautyInfoUI);
    // The box screen shows child 0 (closed) or child 1 (opened); its wait mark comes after them.
    const json& box = (*FindNode(info, "_boxGO"))["children"];
    // With exactly three children the positions checked below are the whole box.
    ASSERT_EQ(box.size(), 3u);
    EXPECT_EQ(box[0]["name"], "ClosedBox");
    EXPECT_EQ(box[1]["name"], "OpenedBox");
    EXPECT_EQ(box[2]["name"], "Waiting");
}

TEST_F(TemplateShapeTest, ItemTemplatesInsideScreensCarryTheirParts) {
    const json tips = Load(UINameCode::SimpleTipsUI);
    // The tip's template is a field of the last component on the root, so a component added after
    // it would break this lookup.
    const json& tipItem = tips["components"].back()["_tipItemPrefab"];
    EXPECT_TRUE(Engine::Template::FromJson(tipItem, "tip").prefab);
    for (UINameCode code : {UINameCode::StratumMainUI, UINameCode::HouseMainUI, UINameCode::BeautyMainUI}) {
        const json screen = Load(code);
        const json* grid = FindNode(screen, "_cellGridView");
        ASSERT_NE(grid, nullptr);
        // The engine grid's "cell"; a grid not yet on the engine's carries it as "_cellTemplate".
        const json* cellNode = nullptr;
        // at() throws if a GridView has no "cell", so such a grid fails the test and does not slip
        // through to the older key.
        for (const json& component : grid->at("components"))
            if (component.value("type", "") == "GridView") cellNode = &component.at("cell");
        const json& cell = cellNode ? *cellNode : grid->at("components").back().at("_cellTemplate");
        // These are the names by which the upgrade screen tests read a cell's look, so renaming
        // one affects them as well.
        for (const char* part : {"_bgSelected", "_bgUnselected", "_bgNone", "_bgMask", "_iconImg", "_nameTMP", "_unlockMissionTMP"})
            EXPECT_NE(FindNode(cell, part), nullptr) << part;
    }
    const json ad = Load(UINameCode::FakeVideoAdUI);
    // Each entry is a resource path and is proved by loading it, so a picture missing from the
    // resources fails here with its path.
    for (const json& picture : ad["components"].back()["_fakeAdSpList"])
        EXPECT_TRUE(Engine::Resources::Load(picture.get<std::string>())) << picture;
}

} // namespace
} // namespace Quillfen::Test
