// The home screen: the hub between levels. It shows the three tracks (the current house picture,
// the rank and beauty animations), how many levels are left to the next upgrade and a badge on the
// track whose upgrade waits, and the stars won on the passed levels, following every UpgradeEvent
// and LevelStarsEvent while open. Buttons: 0 start (power checked, level 1 through the help
// screen), 1 settings, 101/102/103 a track's select screen when its upgrade waits, else its main
// screen, 104 the level list (replays), 105 the statistics, 106 the daily screen (its button shows
// today's date, whether today's board is won and the streak, following DailyEvent), 107 the collection
// of idioms won (成语集), 999 reloads the "home" scene (a button no player sees: the automation presses it).
// The back key asks whether to quit.
#pragma once

#include "foundation/EventBase.h"
#include "game/Track.h"
#include "ui/UIBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Engine {
class Image;
class Label;
class SceneObject;
} // namespace Quillfen::Engine

namespace Quillfen {

class HomeUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[HomeUI]";
    // The args of its buttons, as the template and the driver's "press HomeUI N" give them.
    static constexpr int StartArg = 0, SettingsArg = 1, LevelsArg = 104, StatsArg = 105, DailyArg = 106;
    static constexpr int CollectionArg = 107;
    static constexpr int ReloadSceneArg = 999;
    static constexpr int StratumArg = 101, HouseArg = 102, BeautyArg = 103;
    // The track buttons' args in the order of the tracks (game/Track.h).
    static constexpr std::array<int, Tracks.size()> TrackArgs{StratumArg, HouseArg, BeautyArg};

    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIStart() override;
    void Update(float dt) override;   // a game left open past midnight shows the new day's button
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;   // opens the quit question

    // Opens the board and closes this screen once it has opened; before level 1 the help comes first.
    void StartGame();
    void InitUpgrade();   // house, rank, beauty, the waiting badge and the distance line
    void InitStars();     // the stars of every passed level, added up
    void InitDaily();     // today's date, whether its board is won, the streak

private:
    void OnUpgradeEvent(const EventBase& e);
    void OnLevelStarsEvent(const EventBase& e);
    void OnDailyEvent(const EventBase& e);
    void InitHouse();
    void InitStratum();
    void InitBeauty();
    void InitUpgradeDialog();
    void InitUpgradeText();
    static std::optional<Track> WaitingTrack();   // the track whose step waits, if one does
    Engine::Routine Test_ChangeScene();

    std::string _startButtonText;
    std::string _levelsLeftFormat;   // "还有{0}关可以{1}"
    std::string _readyFormat;        // "可以{0}啦"
    std::vector<std::string> _trackPhrases;   // what "{1}" reads for tracks 1, 2 and 3
    Engine::Label* _currentLevelTMP = nullptr;
    Engine::Label* _startButtonTMP = nullptr;
    Engine::Label* _starTotalTMP = nullptr;
    Engine::Label* _dailyDayTMP = nullptr;
    Engine::Label* _dailyStreakTMP = nullptr;
    Engine::SceneObject* _dailyTodoGO = nullptr;
    Engine::SceneObject* _dailyDoneGO = nullptr;
    Engine::SceneObject* _dailyStreakGO = nullptr;
    std::string _dailyStreakFormat = "{0}";
    std::int64_t _dailyShownDay = -1;   // the day the daily button shows
    Engine::Image* _houseImg = nullptr;
    Engine::SceneObject* _stratumDragon = nullptr;
    Engine::SceneObject* _beautyDragon = nullptr;
    std::array<Engine::SceneObject*, Tracks.size()> _upgradeHints{};   // the waiting badge of each track
    bool _subscribed = false;
};

} // namespace Quillfen
