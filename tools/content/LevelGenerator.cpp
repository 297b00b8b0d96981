/*
 * Builds the boards of the main, daily and alternative tables by trial and error. A level, day or
 * index becomes a Difficulty; MakeBoard then lays a first idiom, crosses further ones over it,
 * picks the blanks, reads the board back and has the rules check it, starting over from an empty
 * grid when a step fails. Decoys are drawn last, from a random stream of their own. Use counts and
 * last levels outlive a board and steer later picks, so the order in which boards are made affects
 * what they hold.
 */
#include "LevelGenerator.h"

#include "BoardGeometry.h"
#include "BoardWords.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <tuple>

namespace Quillfen::Content {

namespace {

// How hard the boards of one band are, besides its idiom count: the bands of LevelBands, in order.
struct Tier {
    // Blank counts for the first and the last level of the band; ForLevel interpolates between
    // them.
    int minBlanks;
    int maxBlanks;
    // Characters of each idiom that must stay unblanked; PickBlanks stops short of its target
    // rather than go below this.
    int minVisible;
    // Chance in a thousand that a blank falls on a cell two idioms share when unshared cells could
    // take it too. Zero keeps shared cells visible even when nothing else can be blanked.
    int crossingBlankPermille;
    // Chance in a thousand that Extend prefers to cross at the second or third character of the
    // new idiom. It is a preference only: with no such crossing, the others are used.
    int innerCrossingPermille;
};

// Blanks grow across a band and never fall at a band's start.
constexpr Tier kTiers[] = {
    {2, 3, 2, 0, 0},
    {3, 5, 2, 0, 200},
    {5, 7, 1, 150, 400},
    {7, 9, 1, 300, 600},
    {9, 12, 1, 450, 800},
};
static_assert(std::size(kTiers) == LevelBands::All.size(), "one tier per band");
// The last band has no successor to end it, so its blanks grow over this many levels, 191 to 300,
// and stay at the maximum from there on.
constexpr int kLastTierSpan = 110;
constexpr int kBoardAttempts = 400;

// How many decoys the harder tray adds, from the band's first level on: from `fewest` at its start to
// `most` at its end (the last band over kLastDecoySpan levels).
struct DecoyBand {
    int firstLevel;
    int fewest;
    int most;
};
// Must stay in ascending order of firstLevel, since DecoysForLevel walks up until the next entry
// starts too late. The starts differ from those of LevelBands, so decoys and blanks step up at
// different levels.
constexpr DecoyBand kDecoyBands[] = {{1, 1, 1}, {21, 2, 2}, {61, 3, 4}, {151, 4, 6}};
constexpr int kLastDecoySpan = 110;
// The decoy stream's seed differs from the boards' so that the two never draw alike.
constexpr uint32_t kDecoyStream = 0x9E3779B9u;

}  // namespace

// Builds the two indexes the searches rely on. Separate random streams mean that drawing decoys
// takes nothing from the stream that lays out boards, so a change in decoy picking leaves the
// boards of a seed as they were.
LevelGenerator::LevelGenerator(const IdiomList& idioms, uint32_t seed)
    : _idioms(idioms), _rules(idioms), _random(seed), _decoyRandom(seed ^ kDecoyStream), _useCount(idioms.Size(), 0),
      _lastMainLevel(idioms.Size(), 0), _grid(BoardGeometry::Columns * BoardGeometry::Rows, -1) {
    static_assert(BoardGeometry::Columns == 9, "GridAt indexes rows of nine cells");
    for (size_t i = 0; i < idioms.Size(); ++i) {
        // Each pool also holds the more familiar grades: a Common idiom goes into all three, a
        // Rare one only into the last. Picking up to a grade is then a single draw from one pool.
        for (int g = static_cast<int>(idioms.At(i).grade); g < 3; ++g) {
            _upToGrade[static_cast<size_t>(g)].push_back(static_cast<int>(i));
        }
        for (int k = 0; k < BoardGeometry::IdiomLength; ++k) {
            // The position is kept with the idiom so that Extend can line up a crossing without
            // searching the text; an idiom that repeats a character is listed once for each place.
            _byChar[idioms.At(i).chars[static_cast<size_t>(k)]].emplace_back(static_cast<int>(i), k);
        }
    }
}

// Looks up the band's fixed values and interpolates the blanks. Dividing by span - 1 lets the
// band's last level reach maxBlanks exactly: in levels 16 to 50 the span is 35, so level 16 gets 3
// blanks, level 33 gets 3 + 2 * 17 / 34 = 4 and level 50 gets 5.
Difficulty LevelGenerator::ForLevel(int level) {
    const size_t t = LevelBands::Of(level);
    const Tier& tier = kTiers[t];
    const LevelBand& band = LevelBands::All[t];
    const int span = t + 1 < LevelBands::All.size() ? LevelBands::All[t + 1].firstLevel - band.firstLevel : kLastTierSpan;
    const int into = std::clamp(level - band.firstLevel, 0, span - 1);
    Difficulty d;
    d.idioms = band.idioms;
    d.blanks = tier.minBlanks + (tier.maxBlanks - tier.minBlanks) * into / std::max(1, span - 1);
    d.minVisiblePerIdiom = tier.minVisible;
    d.crossingBlankPermille = tier.crossingBlankPermille;
    d.innerCrossingPermille = tier.innerCrossingPermille;
    d.limits = LevelBands::ForLevel(level);
    d.decoys = DecoysForLevel(level);
    return d;
}

// Splits the band into equal stretches, one for each count from fewest to most; the + 1 gives the
// highest count a full stretch instead of one last level. From level 61 the span is 90, so levels
// 61 to 105 get 3 decoys and level 106 gets 3 + 2 * 45 / 90 = 4. Clamping to span - 1 keeps the
// result from passing most.
int LevelGenerator::DecoysForLevel(int level) {
    size_t b = 0;
    while (b + 1 < std::size(kDecoyBands) && level >= kDecoyBands[b + 1].firstLevel) ++b;
    const DecoyBand& band = kDecoyBands[b];
    const int span = b + 1 < std::size(kDecoyBands) ? kDecoyBands[b + 1].firstLevel - band.firstLevel : kLastDecoySpan;
    const int into = std::clamp(level - band.firstLevel, 0, span - 1);
    return band.fewest + (band.most - band.fewest + 1) * into / span;
}

// Deals the indexes round the bands in turn. Index 7 falls to the third band (7 % 5 = 2) on its
// second round, so it takes the blanks and decoys of level 51 + 37 = 88. As 37 shares no factor
// with any band's span, a band's boards visit every one of its levels before one repeats.
Difficulty LevelGenerator::ForAlternative(int index) {
    const size_t bands = LevelBands::All.size();
    const size_t band = static_cast<size_t>(index) % bands;
    const int first = LevelBands::All[band].firstLevel;
    const int span = band + 1 < bands ? LevelBands::LastLevel(band) - first + 1 : kLastTierSpan;
    // Successive boards of a band spread over its levels, so its blank counts vary.
    Difficulty d = ForLevel(first + (static_cast<int>(index / static_cast<int>(bands)) * 37) % span);
    // Replaces the limits of the sampled level with those of the whole band: level 88 alone would
    // allow reading crossings, but the band starts at 51, where they are still barred.
    d.limits = LevelBands::ForBand(band);
    return d;
}

// Works like ForAlternative but alternates between the daily bands only. Index 3 takes the second
// of them on its second turn, hence level 111 + 37 = 148.
Difficulty LevelGenerator::ForDaily(int index) {
    std::vector<size_t> bands;
    for (size_t b = 0; b < LevelBands::All.size(); ++b)
        if (LevelBands::IsDailyBand(b)) bands.push_back(b);
    const size_t band = bands[static_cast<size_t>(index) % bands.size()];
    const int first = LevelBands::All[band].firstLevel;
    const int span = band + 1 < LevelBands::All.size() ? LevelBands::LastLevel(band) - first + 1 : kLastTierSpan;
    const int turn = index / static_cast<int>(bands.size());
    Difficulty d = ForLevel(first + (turn * 37) % span);
    d.limits = LevelBands::ForBand(band);
    d.limits.place = "the daily board of day " + std::to_string(index + 1);
    return d;
}

// Gives the index of the cell at a position, or -1 when it is empty. Positions off the grid read
// as empty too, so the neighbour tests in Fits need no bounds check at the edges.
int LevelGenerator::GridAt(int x, int y) const {
    return BoardGeometry::Contains(x, y) ? _grid[static_cast<size_t>(y * 9 + x)] : -1;
}

// Empties the board only. Use counts and last levels must survive, as they describe accepted
// boards rather than the current attempt.
void LevelGenerator::Clear() {
    std::fill(_grid.begin(), _grid.end(), -1);
    _cellPos.clear();
    _cellWord.clear();
    _cellIdioms.clear();
    _placed.clear();
}

// Tells whether an idiom can be laid without breaking the board; it changes nothing, and Extend
// calls it for every candidate before Place.
bool LevelGenerator::Fits(const Placement& p) const {
    const Idiom& idiom = _idioms.At(static_cast<size_t>(p.idiom));
    for (const Placement& other : _placed) {
        if (other.idiom == p.idiom) {
            return false;
        }
    }
    // The cells just before and after the idiom stay empty, or the line would read longer.
    for (int k : {-1, BoardGeometry::IdiomLength}) {
        const auto [x, y] = CellOf(p, k);
        if (GridAt(x, y) >= 0) {
            return false;
        }
    }
    int shared = 0;
    for (int k = 0; k < BoardGeometry::IdiomLength; ++k) {
        const auto [x, y] = CellOf(p, k);
        if (!BoardGeometry::Contains(x, y)) {
            return false;
        }
        const int cell = GridAt(x, y);
        if (cell >= 0) {
            if (_cellWord[static_cast<size_t>(cell)] != idiom.chars[static_cast<size_t>(k)]) {
                return false;
            }
            // An owner running the same way would mean two idioms overlapping along one line, so a
            // shared cell is accepted only as a true crossing.
            for (int owner : _cellIdioms[static_cast<size_t>(cell)]) {
                if (_placed[static_cast<size_t>(owner)].across == p.across) {
                    return false;
                }
            }
            // Shared cells skip the neighbour test below, because the cells beside them rightly
            // belong to the idiom being crossed.
            ++shared;
        } else {
            // A new cell must not touch a cell beside the line: that would spell a stray word.
            const int n1 = p.across ? GridAt(x, y + 1) : GridAt(x - 1, y);
            const int n2 = p.across ? GridAt(x, y - 1) : GridAt(x + 1, y);
            if (n1 >= 0 || n2 >= 0) {
                return false;
            }
        }
    }
    // The first idiom has nothing to cross; every later one must cross at least once, which keeps
    // the board in one connected piece.
    return _placed.empty() ? shared == 0 : shared >= 1;
}

// Does no checking itself, so the placement must be known to fit. A cell's index is its place in
// _cellPos, _cellWord and _cellIdioms alike, and these three must grow together. A crossing reuses
// the existing cell and just adds a second owner.
void LevelGenerator::Place(const Placement& p) {
    const Idiom& idiom = _idioms.At(static_cast<size_t>(p.idiom));
    const int placedIndex = static_cast<int>(_placed.size());
    _placed.push_back(p);
    for (int k = 0; k < BoardGeometry::IdiomLength; ++k) {
        const auto [x, y] = CellOf(p, k);
        int cell = GridAt(x, y);
        if (cell < 0) {
            cell = static_cast<int>(_cellPos.size());
            GridAt(x, y) = cell;
            _cellPos.emplace_back(x, y);
            _cellWord.push_back(idiom.chars[static_cast<size_t>(k)]);
            _cellIdioms.emplace_back();
        }
        _cellIdioms[static_cast<size_t>(cell)].push_back(placedIndex);
    }
}

// Zero stands for "does not apply" on both sides: a _mainLevel of 0 is a board without spacing, a
// last level of 0 an idiom not yet shown. This works because the ids of spaced boards start at 1.
bool LevelGenerator::TooSoon(int idiom) const {
    const int last = _lastMainLevel[static_cast<size_t>(idiom)];
    return _mainLevel > 0 && last > 0 && std::abs(_mainLevel - last) < BoardRules::RepeatSpacing;
}

// The pool must not be empty, which MakeBoard checks first. Nine draws are made in any case;
// further ones, up to 64 in total, only while none has qualified. Returns nothing if all of them
// came too soon, and that costs MakeBoard one attempt.
std::optional<int> LevelGenerator::PickFirstIdiom(Grade hardest) {
    // Among a handful of random idioms take the least used, so that boards spread over the list;
    // one shown too shortly before does not count, and a few more draws stand in for it.
    const std::vector<int>& pool = _upToGrade[static_cast<size_t>(hardest)];
    constexpr int kDraws = 9;
    constexpr int kMostDraws = 64;
    std::optional<int> best;
    for (int draws = 0; draws < kDraws || (!best && draws < kMostDraws); ++draws) {
        const int other = pool[_random.Below(static_cast<uint32_t>(pool.size()))];
        if (TooSoon(other)) continue;
        if (!best || _useCount[static_cast<size_t>(other)] < _useCount[static_cast<size_t>(*best)]) {
            best = other;
        }
    }
    return best;
}

// Adds one crossing idiom, trying the open cells in random order and stopping at the first that
// takes any. False means no open cell can be crossed, so the attempt cannot grow further.
bool LevelGenerator::Extend(const Difficulty& difficulty) {
    // Cells that only one idiom passes through can take a crossing idiom.
    std::vector<int> open;
    for (int c = 0; c < static_cast<int>(_cellPos.size()); ++c) {
        if (_cellIdioms[static_cast<size_t>(c)].size() == 1) {
            open.push_back(c);
        }
    }
    _random.Shuffle(open);
    const bool wantInner = _random.Chance(difficulty.innerCrossingPermille);

    for (int cell : open) {
        const Placement& through = _placed[static_cast<size_t>(_cellIdioms[static_cast<size_t>(cell)].front())];
        const bool across = !through.across;
        const auto [cx, cy] = _cellPos[static_cast<size_t>(cell)];
        const auto found = _byChar.find(_cellWord[static_cast<size_t>(cell)]);
        if (found == _byChar.end()) {
            continue;
        }
        std::vector<Candidate> fitting;
        for (const auto& [idiom, position] : found->second) {
            if (_idioms.At(static_cast<size_t>(idiom)).grade > difficulty.limits.hardest || TooSoon(idiom)) {
                continue;
            }
            const bool near = std::any_of(_placed.begin(), _placed.end(), [&](const Placement& placed) {
                return _idioms.AreNear(static_cast<size_t>(placed.idiom), static_cast<size_t>(idiom));
            });
            if (near) {
                continue;
            }
            // Shifts the start back so that the matching character lands on the open cell. Rows
            // count upwards while a down idiom reads downwards, so its start lies above: crossing
            // cell (4, 5) at position 2 starts at (4, 7).
            Placement p{idiom, across, across ? cx - position : cx, across ? cy : cy + position};
            if (Fits(p)) {
                fitting.push_back({p, position});
            }
        }
        if (wantInner) {
            std::vector<Candidate> inner;
            for (const Candidate& c : fitting) {
                if (c.crossingPosition == 1 || c.crossingPosition == 2) {
                    inner.push_back(c);
                }
            }
            if (!inner.empty()) {
                fitting = std::move(inner);
            }
        }
        if (fitting.empty()) {
            continue;
        }
        // Keep only the least used candidates and draw among those, so that idioms sharing common
        // characters do not crowd out the rest.
        int least = INT32_MAX;
        for (const Candidate& c : fitting) {
            least = std::min(least, _useCount[static_cast<size_t>(c.placement.idiom)]);
        }
        std::vector<Candidate> rarest;
        for (const Candidate& c : fitting) {
            if (_useCount[static_cast<size_t>(c.placement.idiom)] == least) {
                rarest.push_back(c);
            }
        }
        Place(rarest[_random.Below(static_cast<uint32_t>(rarest.size()))].placement);
        return true;
    }
    return false;
}

// Chooses the cells to empty, as indexes in placing order that BuildRow later renumbers. May
// return fewer than asked: with two visible characters required, two idioms cannot take more than
// four blanks, whatever the target.
std::vector<int> LevelGenerator::PickBlanks(const Difficulty& difficulty) {
    const int cellCount = static_cast<int>(_cellPos.size());
    std::vector<bool> blank(static_cast<size_t>(cellCount), false);
    std::vector<int> visible(_placed.size(), BoardGeometry::IdiomLength);
    // At least one blank per idiom, and no more than the tray has slots for.
    const int target = std::clamp(difficulty.blanks, static_cast<int>(_placed.size()), BoardGeometry::TraySlots);

    const auto canBlank = [&](int c) {
        if (blank[static_cast<size_t>(c)]) {
            return false;
        }
        // A blank on a crossing costs both idioms a visible character, so both must have one to
        // spare.
        for (int owner : _cellIdioms[static_cast<size_t>(c)]) {
            if (visible[static_cast<size_t>(owner)] <= difficulty.minVisiblePerIdiom) {
                return false;
            }
        }
        return true;
    };
    const auto blankOne = [&](const std::vector<int>& pool) {
        std::vector<int> plain;
        std::vector<int> shared;
        for (int c : pool) {
            if (canBlank(c)) {
                (_cellIdioms[static_cast<size_t>(c)].size() > 1 ? shared : plain).push_back(c);
            }
        }
        const bool onShared = !shared.empty() && difficulty.crossingBlankPermille > 0
                              && (plain.empty() || _random.Chance(difficulty.crossingBlankPermille));
        const std::vector<int>& from = onShared ? shared : plain;
        if (from.empty()) {
            return false;
        }
        const int c = from[_random.Below(static_cast<uint32_t>(from.size()))];
        blank[static_cast<size_t>(c)] = true;
        for (int owner : _cellIdioms[static_cast<size_t>(c)]) {
            --visible[static_cast<size_t>(owner)];
        }
        return true;
    };

    int made = 0;
    // Every idiom gets a blank first, so that each one on the board has to be solved.
    for (size_t i = 0; i < _placed.size() && made < target; ++i) {
        // A crossing blanked for an earlier idiom already serves this one.
        if (visible[i] < BoardGeometry::IdiomLength) {
            continue;
        }
        std::vector<int> own;
        for (int k = 0; k < BoardGeometry::IdiomLength; ++k) {
            const auto [x, y] = CellOf(_placed[i], k);
            own.push_back(GridAt(x, y));
        }
        made += blankOne(own) ? 1 : 0;
    }
    std::vector<int> all(static_cast<size_t>(cellCount));
    for (int c = 0; c < cellCount; ++c) {
        all[static_cast<size_t>(c)] = c;
    }
    while (made < target && blankOne(all)) {
        ++made;
    }
    std::vector<int> out;
    for (int c = 0; c < cellCount; ++c) {
        if (blank[static_cast<size_t>(c)]) {
            out.push_back(c);
        }
    }
    return out;
}

// Turns the placed cells into a table row. Cells are renumbered by the sort, so everything that
// refers to a cell has to go through newIndex.
QuestionRow LevelGenerator::BuildRow(int id, const std::vector<int>& blanks) const {
    // Centre the board in the grid and list the cells in reading order: top row first, left to right.
    int minX = BoardGeometry::Columns, maxX = -1, minY = BoardGeometry::Rows, maxY = -1;
    for (const auto& [x, y] : _cellPos) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Half the free columns go to the left, rounded down: a board on columns 3 to 6 is 4 wide, so
    // dx = (9 - 4) / 2 - 3 = -1 and it moves to columns 2 to 5.
    const int dx = (BoardGeometry::Columns - (maxX - minX + 1)) / 2 - minX;
    const int dy = (BoardGeometry::Rows - (maxY - minY + 1)) / 2 - minY;

    std::vector<int> order(_cellPos.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& pa = _cellPos[static_cast<size_t>(a)];
        const auto& pb = _cellPos[static_cast<size_t>(b)];
        // The row is negated because the top row has the highest y.
        return std::make_tuple(-pa.second, pa.first) < std::make_tuple(-pb.second, pb.first);
    });
    std::vector<int> newIndex(_cellPos.size());
    QuestionRow row;
    row.Id = id;
    std::vector<BoardCell> cells;
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t c = static_cast<size_t>(order[i]);
        newIndex[c] = static_cast<int>(i);
        row.Posx.push_back(_cellPos[c].first + dx);
        row.Posy.push_back(_cellPos[c].second + dy);
        row.Word.push_back(_cellWord[c]);
        cells.push_back({row.Posx.back(), row.Posy.back(), row.Word.back()});
    }
    for (int c : blanks) {
        row.Answer.push_back(newIndex[static_cast<size_t>(c)]);
    }
    std::sort(row.Answer.begin(), row.Answer.end());
    // The idioms are read back from the finished cells, not copied from _placed; otherwise the
    // comparison in MakeBoard could not notice a stray word.
    for (const BoardWord& word : BoardWords::Find(cells)) {
        row.Idiom.push_back(word.text);
    }
    return row;
}

// Returns nothing when no idiom is familiar enough or when every attempt fails. Only an accepted
// board updates the use counts and last levels, so failed attempts leave no trace there.
std::optional<QuestionRow> LevelGenerator::MakeBoard(int id, const Difficulty& difficulty, bool mainLevel) {
    const int wanted = std::clamp(difficulty.idioms, BoardGeometry::MinIdioms, BoardGeometry::MaxIdioms);
    // An empty pool would leave PickFirstIdiom nothing to draw from.
    if (_upToGrade[static_cast<size_t>(difficulty.limits.hardest)].empty()) {
        return std::nullopt;
    }
    _mainLevel = mainLevel ? id : 0;
    for (int attempt = 0; attempt < kBoardAttempts; ++attempt) {
        Clear();
        const auto firstIdiom = PickFirstIdiom(difficulty.limits.hardest);
        if (!firstIdiom) {
            continue;
        }
        // Start in the middle of the grid so that crossing idioms have room on both sides.
        Placement first{*firstIdiom, _random.Below(2) == 0, 0, 0};
        // An idiom across starts at column 4 at the latest and so ends by column 7, which leaves
        // the last column free for the empty cell that must follow it.
        first.x = first.across ? _random.Between(1, BoardGeometry::Columns - 5) : _random.Between(3, 5);
        first.y = first.across ? _random.Between(3, 5) : _random.Between(4, BoardGeometry::Rows - 2);
        Place(first);
        while (static_cast<int>(_placed.size()) < wanted && Extend(difficulty)) {
        }
        if (static_cast<int>(_placed.size()) < wanted) {
            continue;
        }
        QuestionRow row = BuildRow(id, PickBlanks(difficulty));
        // The board must read as exactly the idioms placed, nothing more.
        std::set<std::string> placedTexts;
        for (const Placement& p : _placed) {
            placedTexts.insert(_idioms.At(static_cast<size_t>(p.idiom)).text);
        }
        // The set comparison finds stray or missing words; the size comparison finds an idiom that
        // reads twice, which a set would hide.
        if (std::set<std::string>(row.Idiom.begin(), row.Idiom.end()) != placedTexts
            || row.Idiom.size() != placedTexts.size()) {
            continue;
        }
        std::vector<BoardCell> cells;
        for (size_t c = 0; c < row.Word.size(); ++c) cells.push_back({row.Posx[c], row.Posy[c], row.Word[c]});
        const auto problems = _rules.Check(cells, BoardWords::Find(cells), row.Answer, difficulty.limits);
        if (!problems.empty()) {
            ++_stats.rejected;
            // Counts each rule once per rejected board, however many problems it raised.
            std::array<bool, kBoardRuleCount> failed = {};
            for (const BoardProblem& problem : problems) failed[static_cast<size_t>(problem.rule)] = true;
            for (size_t r = 0; r < kBoardRuleCount; ++r) _stats.byRule[r] += failed[r] ? 1 : 0;
            continue;
        }
        ++_stats.boards;
        for (const Placement& p : _placed) {
            ++_useCount[static_cast<size_t>(p.idiom)];
            if (mainLevel) _lastMainLevel[static_cast<size_t>(p.idiom)] = id;
        }
        row.Decoy = PickDecoys(cells, BoardWords::Find(cells), row.Answer, difficulty);
        return row;
    }
    return std::nullopt;
}

// Picks wrong characters for the harder tray in two passes: first those that nearly fit a blank,
// then any related ones. Characters on the board, including the blanked answers, are left out. The
// board is already accepted, so a shortage of decoys is only counted and does not reject it.
std::vector<std::string> LevelGenerator::PickDecoys(const std::vector<BoardCell>& cells,
                                                    const std::vector<BoardWord>& words, const std::vector<int>& blanks,
                                                    const Difficulty& difficulty) {
    const int wanted =
        std::min(difficulty.decoys, BoardGeometry::DecoyTraySlots - static_cast<int>(blanks.size()));
    if (wanted <= 0) return {};
    std::set<std::string> onBoard;
    for (const BoardCell& c : cells) onBoard.insert(c.word);
    const auto usable = [&](int idiom) {
        return _idioms.At(static_cast<size_t>(idiom)).grade <= difficulty.limits.hardest;
    };

    // Per blank, what would almost fit it: the character in the blank's place of an idiom that
    // shares the line's other characters in their places, the more of them the likelier.
    std::vector<std::vector<std::string>> near;
    for (int blank : blanks) {
        std::map<std::string, int> score;
        for (const BoardWord& w : words) {
            const auto at = std::find(w.cells.begin(), w.cells.end(), blank);
            if (at == w.cells.end()) continue;
            const size_t k = static_cast<size_t>(at - w.cells.begin());
            std::map<int, int> shared;   // idiom -> characters in common with the line, in place
            for (size_t j = 0; j < w.cells.size(); ++j) {
                if (j == k) continue;
                const auto found = _byChar.find(cells[static_cast<size_t>(w.cells[j])].word);
                if (found == _byChar.end()) continue;
                for (const auto& [idiom, position] : found->second) {
                    if (static_cast<size_t>(position) == j && usable(idiom)) ++shared[idiom];
                }
            }
            for (const auto& [idiom, count] : shared) {
                const std::string& c = _idioms.At(static_cast<size_t>(idiom)).chars[k];
                // A blank on a crossing lies in two lines; the better of the two scores counts,
                // not their sum. If a line lacks its third character, an idiom matching the other
                // three gives its own third character a score of 3.
                if (!onBoard.count(c)) score[c] = std::max(score[c], count);
            }
        }
        std::vector<std::pair<std::string, int>> ranked(score.begin(), score.end());
        // Shuffling before a stable sort leaves equal scores in random order; without it they
        // would stay in the map's order and favour the same characters each time.
        _decoyRandom.Shuffle(ranked);
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::string> list;
        for (const auto& [c, n] : ranked) list.push_back(c);
        near.push_back(std::move(list));
    }
    // Then any character of an idiom that shares one with the board.
    std::set<std::string> relatedSet;
    for (const std::string& c : onBoard) {
        const auto found = _byChar.find(c);
        if (found == _byChar.end()) continue;
        for (const auto& [idiom, position] : found->second) {
            if (!usable(idiom)) continue;
            for (const std::string& other : _idioms.At(static_cast<size_t>(idiom)).chars) {
                if (!onBoard.count(other)) relatedSet.insert(other);
            }
        }
    }
    std::vector<std::string> related(relatedSet.begin(), relatedSet.end());
    _decoyRandom.Shuffle(related);

    std::vector<std::string> chosen;
    const auto tryAdd = [&](const std::string& c) {
        if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) return false;
        chosen.push_back(c);
        // The test runs with all decoys chosen so far, since characters harmless one by one may
        // together allow a second solution. A decoy that does is taken out again.
        if (!_rules.SecondFill(cells, words, blanks, chosen)) return true;
        chosen.pop_back();
        return false;
    };
    // The blanks take turns, so that the decoys spread over the board rather than crowd one cell.
    std::vector<size_t> turn(blanks.size());
    for (size_t i = 0; i < turn.size(); ++i) turn[i] = i;
    _decoyRandom.Shuffle(turn);
    std::vector<size_t> next(blanks.size(), 0);
    for (bool any = true; any && static_cast<int>(chosen.size()) < wanted;) {
        any = false;
        for (size_t t : turn) {
            if (static_cast<int>(chosen.size()) >= wanted) break;
            // In each round a blank adds at most one decoy. The cursor also moves past refused
            // characters, so none is retried for the same blank, and the outer loop ends once a
            // round finds every list used up.
            while (next[t] < near[t].size()) {
                any = true;
                if (tryAdd(near[t][next[t]++])) break;
            }
        }
    }
    for (size_t i = 0; i < related.size() && static_cast<int>(chosen.size()) < wanted; ++i) tryAdd(related[i]);
    _stats.decoys += static_cast<int>(chosen.size());
    _stats.shortOfDecoys += static_cast<int>(chosen.size()) < wanted ? 1 : 0;
    return chosen;
}

QuestionRow LevelGenerator::MakeOrThrow(int id, const Difficulty& difficulty, bool mainLevel) {
    // Table ids must run without gaps, so a board that cannot be made stops the whole table.
    auto row = MakeBoard(id, difficulty, mainLevel);
    if (!row) {
        throw std::runtime_error("the idiom list cannot give board " + std::to_string(id) + " its "
                                 + std::to_string(difficulty.idioms) + " crossing idioms");
    }
    return std::move(*row);
}

// Levels are made in ascending order on shared counts, so each one avoids the idioms of those
// shortly before it.
std::vector<QuestionRow> LevelGenerator::MakeMainTable(int count) {
    std::vector<QuestionRow> rows;
    for (int level = 1; level <= count; ++level) {
        rows.push_back(MakeOrThrow(level, ForLevel(level), true));
    }
    return rows;
}

std::vector<QuestionRow> LevelGenerator::MakeDailyTable(int count) {
    std::vector<QuestionRow> rows;
    for (int day = 1; day <= count; ++day) {
        // Passing true makes the repeat spacing apply to days as it does to levels. ForDaily
        // counts from 0, the ids from 1.
        rows.push_back(MakeOrThrow(day, ForDaily(day - 1), true));
    }
    return rows;
}

std::vector<QuestionRow> LevelGenerator::MakeAltTable(int count) {
    std::vector<QuestionRow> rows;
    for (int i = 0; i < count; ++i) {
        // Alternatives pass false: they neither obey the repeat spacing nor record a last level,
        // though they still add to the use counts.
        rows.push_back(MakeOrThrow(i + 1, ForAlternative(i), false));
    }
    return rows;
}

}  // namespace Quillfen::Content
