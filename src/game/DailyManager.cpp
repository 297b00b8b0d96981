/*
 * Keeps the record of won daily boards and derives the streaks from its dates. Loading, taking a
 * downloaded record and noticing a new date go through Hold, which runs Correct for the clock's
 * date and tells whether the record changed. Solve enters a win itself and recounts with
 * CountStreaks. _heldOn is the date of the last count, so CurrentStreaks recounts only when the
 * clock shows another date.
 */
#include "game/DailyManager.h"

#include "engine/WallClock.h"
#include "foundation/ZLog.h"
#include "game/DailyEvent.h"
#include "game/StarRule.h"
#include "storage/LocalStorageKeys.h"

#include <algorithm>
#include <set>

namespace Quillfen {

DailyManager::DailyManager() : StoredManager(LocalStorageKeys::DailyStoKey) {}

DailyDate DailyManager::Today() { return DailyDate::Of(Engine::Clock::Now()); }

// Day numbers in a set merge keys that name one date and come out ascending, so one pass finds the
// runs. Unreadable keys and dates after today are passed over. With days 1, 2 and 4 won and today
// 5, best is 2, last is 1 and current is 1, counted back from yesterday.
DailyManager::Streaks DailyManager::CountStreaks(const std::map<std::string, std::int32_t>& onDay, DailyDate today) {
    std::set<std::int64_t> days;
    for (const auto& [key, value] : onDay)
        if (const std::optional<DailyDate> date = DailyDate::Parse(key); date && *date <= today) days.insert(date->day);
    Streaks streaks;
    std::int32_t run = 0;
    std::int64_t previous = 0;
    for (const std::int64_t day : days) {
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        streaks.best = std::max(streaks.best, run);
    }
    streaks.last = run;
    // Today still open keeps yesterday's run alive; a date missed before it ends the run.
    for (std::int64_t end : {today.day, today.day - 1}) {
        if (!days.contains(end)) continue;
        std::int32_t current = 0;
        for (std::int64_t day = end; days.contains(day); --day) ++current;
        streaks.current = current;
        break;
    }
    return streaks;
}

std::vector<std::string> DailyManager::Correct(DailyStoData& data, DailyDate today) {
    std::vector<std::string> warnings;
    const std::string todayText = today.Text();
    const auto hold = [&](std::map<std::string, std::int32_t>& dict, std::string_view name) {
        // Built as a new map because a key may change its text on the way, as "2027-1-3" does to
        // "2027-01-03".
        std::map<std::string, std::int32_t> kept;
        for (const auto& [key, value] : dict) {
            std::string where(name);
            where.append(" \"").append(key).append("\"");
            const std::optional<DailyDate> date = DailyDate::Parse(key);
            if (!date) {
                warnings.push_back(where + " is no date (YYYY-MM-DD): left out");
                continue;
            }
            if (*date > today) {
                warnings.push_back(where + " lies after today, " + todayText + ": left out");
                continue;
            }
            const std::string text = date->Text();
            const auto [it, fresh] = kept.emplace(text, value);
            if (!fresh) {
                warnings.push_back(where + " names " + text + " again: kept once");
                // Two keys for one date keep the higher value: 2 and 3 stars leave 3.
                it->second = std::max(it->second, value);
            } else if (text != key) {
                warnings.push_back(where + " is kept as " + text);
            }
        }
        dict = std::move(kept);
    };
    hold(data.SolvedDict, "SolvedDict");
    hold(data.OnDayDict, "OnDayDict");
    // Runs after both maps are rewritten, so one date has the same key text in each.
    for (auto it = data.OnDayDict.begin(); it != data.OnDayDict.end();) {
        if (data.SolvedDict.contains(it->first)) {
            ++it;
            continue;
        }
        warnings.push_back("OnDayDict \"" + it->first + "\" is no solved date (SolvedDict lacks it): left out");
        it = data.OnDayDict.erase(it);
    }
    // Counted last, so that dates dropped above no longer feed a streak.
    const Streaks streaks = CountStreaks(data.OnDayDict, today);
    // A streak the last dates gave that a missed date ended is no damage: it only fell to its day.
    if (data.CurrentStreak > std::max(streaks.current, streaks.last))
        warnings.push_back("CurrentStreak " + std::to_string(data.CurrentStreak) + " is more than the dates won give on " +
                           todayText + ": " + std::to_string(streaks.current));
    if (data.BestStreak > streaks.best)
        warnings.push_back("BestStreak " + std::to_string(data.BestStreak) + " is more than the dates won give: " +
                           std::to_string(streaks.best));
    // A stored streak that was too low is raised here without a warning.
    data.CurrentStreak = streaks.current;
    data.BestStreak = streaks.best;
    return warnings;
}

void DailyManager::LoadData() {
    LoadRecord();
    if (Hold("LoadData")) SaveData();
}

void DailyManager::TakeRecord(std::optional<DailyStoData> cloud) {
    // Without a downloaded record the player's record becomes an empty one.
    _data = cloud ? std::move(*cloud) : DailyStoData{};
    Hold("OnDownloadStorageEvent");
    SaveData();
    DailyEvent::NotifyEvent();
}

bool DailyManager::Hold(std::string_view step) {
    _heldOn = Today();
    // Comparing with a copy also catches changes that give no warning, such as a streak ended by a
    // missed date.
    const DailyStoData before = _data;
    for (const std::string& warning : Correct(_data, _heldOn)) ZLog::W(TAG, std::string(step) + "; " + warning);
    if (before.CurrentStreak != _data.CurrentStreak && _data.CurrentStreak == 0)
        ZLog::D(TAG, std::string(step) + "; no daily board won yesterday or today: the streak is 0");
    return !(before == _data);
}

DailyManager::Streaks DailyManager::CurrentStreaks() {
    // Hold moves _heldOn to the new date, so further calls on that date skip the recount, the save
    // and the event.
    if (Today() != _heldOn && Hold("a new day")) {
        SaveData();
        DailyEvent::NotifyEvent();
    }
    return {_data.CurrentStreak, _data.BestStreak, 0};
}

// Text gives the padded form, which is also the form Correct leaves the keys in.
bool DailyManager::IsSolved(DailyDate date) const { return _data.SolvedDict.contains(date.Text()); }
bool DailyManager::IsSolvedOnDay(DailyDate date) const { return _data.OnDayDict.contains(date.Text()); }

std::int32_t DailyManager::StarsOf(DailyDate date) const {
    const auto it = _data.SolvedDict.find(date.Text());
    return it == _data.SolvedDict.end() ? 0 : it->second;
}

DailyManager::Solved DailyManager::Solve(DailyDate date, std::int32_t stars, DailyDate today) {
    Solved solved;
    if (date > today || stars < 1 || stars > StarRule::MaxStars) {
        ZLog::E(TAG, "Solve; the board of " + date.Text() + " with " + std::to_string(stars) + " stars on " +
                         today.Text() + ": nothing kept");
        // A refused win still reports the streaks as they stand, with onDay false and bestStars 0.
        solved.streaks = {_data.CurrentStreak, _data.BestStreak, 0};
        return solved;
    }
    const std::string text = date.Text();
    // A date not yet in the map starts at 0, so its first win sets the stars; replaying a 3-star
    // board with 1 star leaves 3.
    std::int32_t& best = _data.SolvedDict[text];
    best = std::max(best, stars);
    solved.bestStars = best;
    solved.onDay = date == today;
    // A past date won later adds no mark here, and a mark it already has stays.
    if (solved.onDay) _data.OnDayDict[text] = 1;
    const Streaks streaks = CountStreaks(_data.OnDayDict, today);
    _data.CurrentStreak = streaks.current;
    _data.BestStreak = streaks.best;
    // The streaks were just counted for this date, so CurrentStreaks need not do it again.
    _heldOn = today;
    solved.streaks = streaks;
    SaveData();
    DailyEvent::NotifyEvent();
    return solved;
}

} // namespace Quillfen
