// Every screen of the game by number; the screen table of UIHelper::InitUIConfigs gives each its
// template and layer. 0 names no screen and is never registered.
#pragma once

namespace Quillfen {

enum class UINameCode : int {
    None = 0,
    GlobalClickEffectUI = 1,
    LoadingMaskUI = 2,
    LoadingPageUI = 3,
    LoginUI = 4,
    SimpleTipsUI = 5,
    SimpleHelpUI = 6,
    BezierRainUI = 7,
    AgreementUI = 8,
    FakeVideoAdUI = 9,
    HomeUI = 10,
    GameUI = 11,
    RankUI = 12,
    SettingUI = 13,
    PowerGetUI = 14,
    PowerTipUI = 15,
    ResultUI = 16,
    QuestionReplaceUI = 17,
    GameHelpUI = 18,
    StratumMainUI = 19,
    StratumUpgradeSelectUI = 20,
    StratumUpgradeResultUI = 21,
    HouseMainUI = 22,
    HouseUpgradeSelectUI = 23,
    HouseUpgradeResultUI = 24,
    BeautyMainUI = 25,
    BeautyInfoUI = 26,
    BeautyUpgradeUI = 27,
    BeautyUpgradeResultUI = 28,
    IdiomMeaningUI = 29,
    QuitConfirmUI = 30,
    RewardPacketUI = 31,
    LevelListUI = 32,
    StatsUI = 33,
    DailyUI = 34,
    IdiomCollectionUI = 35,
};

constexpr int ToInt(UINameCode code) { return static_cast<int>(code); }

} // namespace Quillfen
