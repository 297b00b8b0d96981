/*
 * Counts wins into a stats record and reads the latest ones back. CountWin files seconds and level
 * under the same key, the new value of BoardsWon, and drops the lowest numbers beyond Size. Recent
 * joins the two maps by that key into sorted plays, which TimesOf sums up and Tidy uses to decide
 * what a record may keep.
 */
#include "game/StatsWindow.h"

#include "foundation/ZLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace Quillfen {

namespace {

// Compares with the room left before adding, so the sum itself cannot overflow: with room for 5,
// adding 8 gives the largest value. The count must not be negative, or working out the room could
// overflow.
template <class Int>
void AddCapped(Int& count, std::int64_t more) {
    if (more <= 0) return;
    const Int room = std::numeric_limits<Int>::max() - count;
    count = more > static_cast<std::int64_t>(room) ? std::numeric_limits<Int>::max() : static_cast<Int>(count + more);
}

} // namespace

std::optional<std::int32_t> StatsWindow::WinNumberOf(const std::string& key) {
    std::int32_t win = 0;
    const char* end = key.data() + key.size();
    // from_chars alone would read "007" as 7; writing the 7 out again gives another text, so the
    // key is refused and one win cannot have two keys.
    const auto [at, ec] = std::from_chars(key.data(), end, win);
    // Only the form the game writes: no sign, no leading zero, nothing after the digits.
    if (ec != std::errc{} || at != end || win < 1 || std::to_string(win) != key) return std::nullopt;
    return win;
}

void StatsWindow::CountPlacements(StatsStoData& record, std::int32_t wrongPlacements, std::int32_t hints) {
    AddCapped(record.WrongPlacements, wrongPlacements);
    AddCapped(record.HintsUsed, hints);
}

void StatsWindow::CountWin(StatsStoData& record, std::int32_t level, double seconds, std::int32_t wrongPlacements,
                           std::int32_t hints) {
    CountPlacements(record, wrongPlacements, hints);
    // The placements above are counted even then.
    if (record.BoardsWon == std::numeric_limits<std::int32_t>::max()) return;   // no win number left to key a time
    ++record.BoardsWon;
    // Checked for finite values and limited before the cast, since converting a double outside the
    // integer's range is undefined. 12.5 becomes 13; -3 and an infinite time become 0.
    const double whole = std::isfinite(seconds) ? std::round(std::max(seconds, 0.0)) : 0.0;
    const auto kept = static_cast<std::int32_t>(std::min(whole, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    const std::string key = std::to_string(record.BoardsWon);
    record.RecentSeconds[key] = kept;
    record.RecentLevels[key] = level;
    // The map orders its keys as text, so the oldest is found by number.
    while (record.RecentSeconds.size() > Size) {
        // As text "10" comes before "9". A key that is no win number counts as 0 and so goes
        // first.
        auto oldest = std::min_element(record.RecentSeconds.begin(), record.RecentSeconds.end(), [](const auto& a, const auto& b) {
            return WinNumberOf(a.first).value_or(0) < WinNumberOf(b.first).value_or(0);
        });
        // Erased first, because the key is read from the element the next line removes.
        record.RecentLevels.erase(oldest->first);
        record.RecentSeconds.erase(oldest);
    }
}

std::vector<StatsWindow::Play> StatsWindow::Recent(const StatsStoData& record) {
    std::vector<Play> plays;
    for (const auto& [key, seconds] : record.RecentSeconds) {
        const std::optional<std::int32_t> win = WinNumberOf(key);
        const auto level = record.RecentLevels.find(key);
        if (!win || level == record.RecentLevels.end() || level->second < 1 || seconds < 0) continue;
        plays.push_back({*win, level->second, seconds});
    }
    std::sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return a.win < b.win; });
    if (plays.size() > Size) plays.erase(plays.begin(), plays.end() - static_cast<std::ptrdiff_t>(Size));
    return plays;
}

std::optional<StatsWindow::Times> StatsWindow::TimesOf(const std::vector<Play>& plays) {
    if (plays.empty()) return std::nullopt;
    std::int64_t sum = 0;
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (const Play& play : plays) {
        sum += play.seconds;
        best = std::min(best, play.seconds);
    }
    const auto count = static_cast<std::int64_t>(plays.size());
    // Adding half the count rounds to the nearest: 10 and 15 seconds give (25 + 1) / 2 = 13, where
    // plain division gives 12.
    return Times{plays.size(), static_cast<std::int32_t>((sum + count / 2) / count), best};
}

bool StatsWindow::Tidy(StatsStoData& record, std::string_view tag, std::string_view step) {
    const std::vector<Play> plays = Recent(record);
    std::set<std::string> keep;
    for (const Play& play : plays) keep.insert(std::to_string(play.win));
    bool changed = false;
    for (auto* map : {&record.RecentSeconds, &record.RecentLevels}) {
        // One line a map, naming the first few keys: a record of thousands of entries logs no more.
        constexpr std::size_t Named = 10;
        std::size_t left = 0;
        std::string keys;
        for (auto it = map->begin(); it != map->end();) {
            if (keep.contains(it->first)) {
                ++it;
                continue;
            }
            if (left++ < Named) keys.append(keys.empty() ? "\"" : ", \"").append(it->first).append("\"");
            it = map->erase(it);
        }
        if (left == 0) continue;
        std::string line(step);
        line.append("; ").append(map == &record.RecentSeconds ? "RecentSeconds" : "RecentLevels").append(" ").append(keys);
        if (left > Named) line.append(" and ").append(std::to_string(left - Named)).append(" more");
        line.append(": no win of the last ").append(std::to_string(Size))
            .append(" with both its time and its level; left out");
        ZLog::W(tag, line);
        changed = true;
    }
    // The plays are sorted, so the last has the highest number. Without this, a record with
    // BoardsWon 3 and a win 7 would number the next wins 4 to 7 and overwrite win 7.
    if (!plays.empty() && plays.back().win > record.BoardsWon) {
        std::string line(step);
        line.append("; BoardsWon ").append(std::to_string(record.BoardsWon)).append(" is below the win numbered ")
            .append(std::to_string(plays.back().win)).append(": it takes that number");
        ZLog::W(tag, line);
        record.BoardsWon = plays.back().win;
        changed = true;
    }
    return changed;
}

} // namespace Quillfen
