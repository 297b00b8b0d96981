/*
 * Checks a directory of table files and collects the faults it finds in one shared list, going on
 * to the next table when one fails. Each file passes two stages: a sheet parses it and keeps the
 * rows whose columns have a sound shape, then a check made for that table judges what those rows
 * say. Some results flow on: the bands of the main boards are compared with those of the
 * alternatives, the length of the beauty track bounds the beauties, and the meanings are held
 * against the three question sheets, so those have to be loaded first.
 */
#include "TableChecker.h"

#include "BoardGeometry.h"
#include "BoardRules.h"
#include "BoardWords.h"
#include "IdiomMeaning.h"
#include "LevelBands.h"
#include "ReadingList.h"
#include "Utf8.h"

#include "data/GlobalParams.h"
#include "data/ShippedTables.h"
#include "foundation/JsonInteger.h"
#include "foundation/Pinyin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace Quillfen::Content {

namespace {

using Json = nlohmann::json;

// A column as the game's row class declares it (TableColumn.h): the checker reads the same declaration.
struct Column {
    // Only a view, so the declared name has to outlive the list of columns.
    std::string_view name;
    ColumnKind kind;
    bool required;
};

template <class Row>
std::vector<Column> ColumnsOf() {
    std::vector<Column> columns;
    ForEachColumn(Row::Columns(), [&](const auto& column, std::size_t) {
        columns.push_back({column.name, column.Kind(), column.required});
    });
    return columns;
}

template <class Row>
std::string FileOf() {
    return std::string(Row::TableName) + ".json";
}

// The help ids the dialogs ask for: power, rank, withdrawal by level, special withdrawal.
const std::vector<int> kHelpIds = {1, 2, 3, 4};

// The table numbers the tracks from 1 and the arrays here from 0, so UpgradeType 3 is index 2, the
// beauty track.
constexpr int kTrackCount = 3;
const char* const kTrackNames[kTrackCount] = {"official rank", "house", "beauty"};

// A JSON integer that fits 32 bits, by the game's own rule.
bool IsInt32(const Json& v) { return JsonInteger<std::int32_t>(v).has_value(); }

// An empty array passes as either kind of list, since all_of holds when there is nothing to test.
// The number lists go through IsInt32 as well, so one entry too large for 32 bits spoils the whole
// column.
bool HasType(const Json& v, ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Int: return IsInt32(v);
        case ColumnKind::String: return v.is_string();
        case ColumnKind::IntList: return v.is_array() && std::all_of(v.begin(), v.end(), IsInt32);
        case ColumnKind::StringList:
            return v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_string(); });
    }
    return false;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// One table while it is checked: its rows that passed the shape check, and the faults found.
class Sheet {
public:
    Sheet(std::string file, std::vector<TableFault>& faults) : _file(std::move(file)), _faults(faults) {}

    // A sound row, read as the game reads it: a column it leaves out reads 0, empty or none.
    struct Row {
        int place;   // 1-based in the file
        const Json* value;
        bool Has(const char* key) const { return value->contains(key); }
        // Tells a row without an Id from a row whose Id is 0, so that a fault names an Id only
        // when the file gives one.
        std::optional<int64_t> GivenId() const {
            return Has("Id") ? std::optional<int64_t>((*value)["Id"].get<int64_t>()) : std::nullopt;
        }
        int64_t Id() const { return GivenId().value_or(0); }
        // The getters convert without checking the type themselves. They rely on Load having
        // tested the declared columns of every row it keeps; get would throw on a string asked for
        // as a number.
        int Int(const char* key) const { return Has(key) ? (*value)[key].get<int>() : 0; }
        std::string Str(const char* key) const { return Has(key) ? (*value)[key].get<std::string>() : std::string(); }
        template <class Item>
        std::vector<Item> List(const char* key) const {
            return Has(key) ? (*value)[key].get<std::vector<Item>>() : std::vector<Item>{};
        }
    };

    // Row 0 stands for the table as a whole, and FormatFault then prints neither a row nor an Id.
    void Fault(std::string reason) { _faults.push_back({_file, 0, std::nullopt, std::move(reason)}); }
    void Fault(const Row& row, std::string reason) {
        _faults.push_back({_file, row.place, row.GivenId(), std::move(reason)});
    }

    // Reads the file and checks its shape; the rows whose columns are all sound are kept.
    bool Load(const std::filesystem::path& path, const std::vector<Column>& columns) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Fault("file is missing or cannot be read");
            return false;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        try {
            _json = Json::parse(buffer.str());
        } catch (const Json::exception& e) {
            Fault(std::string("not valid JSON: ") + e.what());
            return false;
        }
        if (!_json.is_array()) {
            Fault("the top level must be an array of row objects");
            return false;
        }
        if (_json.empty()) {
            Fault("the table has no rows");
        }
        std::map<int64_t, int> firstPlaceOfId;
        for (size_t i = 0; i < _json.size(); ++i) {
            const Json& value = _json[i];
            const int place = static_cast<int>(i) + 1;
            std::optional<int64_t> id;
            // The Id is read ahead of the column checks so that faults in the other columns can
            // already name it. It stays empty when it is absent or no 32-bit integer.
            if (value.is_object() && value.contains("Id") && IsInt32(value["Id"])) {
                id = value["Id"].get<int64_t>();
            }
            const auto fault = [&](std::string reason) { _faults.push_back({_file, place, id, std::move(reason)}); };
            if (!value.is_object()) {
                fault("a row must be a JSON object");
                continue;
            }
            bool sound = true;
            for (const auto& item : value.items()) {
                const std::string& key = item.key();
                if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return key == c.name; })) {
                    fault("unknown column " + Quote(key) + " (a misspelt column would be skipped by the game)");
                    sound = false;
                }
            }
            // An optional column may be left out, but once it is given it must have the declared
            // kind like a required one.
            for (const Column& column : columns) {
                const std::string name(column.name);
                if (!value.contains(name)) {
                    if (column.required) {
                        fault("missing column " + Quote(name));
                        sound = false;
                    }
                } else if (!HasType(value[name], column.kind)) {
                    fault("column " + Quote(name) + " must be " + std::string(KindName(column.kind)));
                    sound = false;
                }
            }
            // The game keys rows by Id, and a row without one reads Id 0.
            if (id || !value.contains("Id")) {
                // The first row with an Id holds it and later ones are faulted and dropped. If
                // rows 2 and 5 both lack an Id, row 5 is at fault for using 0. A row with another
                // fault still claims its Id. An Id of the wrong type never gets here, since taking
                // it as 0 would raise a false clash.
                const auto [it, fresh] = firstPlaceOfId.emplace(id.value_or(0), place);
                if (!fresh) {
                    fault("Id " + std::to_string(id.value_or(0)) + (id ? "" : " (a row without an Id reads 0)")
                          + " is used by row " + std::to_string(it->second) + " too");
                    sound = false;
                }
            }
            if (sound) {
                // The row keeps an address inside _json, which is why the loop takes each value by
                // reference and not as a copy.
                _rows.push_back({place, &value});
            }
        }
        return true;
    }

    const std::vector<Row>& Rows() const { return _rows; }
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::vector<TableFault>& _faults;
    // The kept rows point into this value, so it must not change once they are collected, and the
    // sheet has to outlive every use of them. The rows of a copied sheet would still point into
    // the original.
    Json _json;
    std::vector<Row> _rows;
};

// Reads table Row's file from DIR into the sheet, its shape checked by the row class's own columns.
template <class Row>
bool Load(Sheet& sheet, const std::filesystem::path& dir) {
    return sheet.Load(dir / FileOf<Row>(), ColumnsOf<Row>());
}

// Checks one board; returns the band it belongs to when the board is sound enough to have one, and
// then the idioms it spells in `onBoard`.
// Which question table a board stands in: a level's own, an alternative or a day's.
enum class Boards { Main, Alt, Daily };

// The least number of daily boards that ships: a year of days before the first comes round again.
constexpr int64_t kLeastDailyBoards = 365;

// Works from shape to meaning. Cell, blank and decoy faults are collected together; then unsound
// cells end the check, because lines can only be found when each position holds one good
// character, and unsound lines end it before a band is chosen. Bad blanks alone merely skip the
// BoardRules check. `onBoard` is filled as soon as the lines are sound, even if no band is found
// after that.
std::optional<size_t> CheckQuestionRow(Sheet& sheet, const Sheet::Row& row, const IdiomList& idioms, Boards kind,
                                       std::vector<std::string>& onBoard) {
    const bool isMain = kind == Boards::Main;
    const Json& v = *row.value;
    // Indexing a const JSON object needs the key to be present, so these four columns have to be
    // required ones in each question table. Idiom and Decoy go through List, which gives an empty
    // list for an absent column.
    const auto posx = v["Posx"].get<std::vector<int>>();
    const auto posy = v["Posy"].get<std::vector<int>>();
    const auto word = v["Word"].get<std::vector<std::string>>();
    const auto answer = v["Answer"].get<std::vector<int>>();
    const auto listed = row.List<std::string>("Idiom");
    // A table without decoys plays the classic tray only.
    const auto decoys = row.List<std::string>("Decoy");
    const auto fault = [&](std::string reason) { sheet.Fault(row, std::move(reason)); };

    // Everything below uses one cell number to index all three lists, so unequal lengths have to
    // end the check here.
    if (posx.size() != posy.size() || posx.size() != word.size()) {
        fault("Posx, Posy and Word must have one entry per cell, but have " + std::to_string(posx.size()) + ", "
              + std::to_string(posy.size()) + " and " + std::to_string(word.size()));
        return std::nullopt;
    }
    const int n = static_cast<int>(word.size());
    if (n == 0) {
        fault("the board has no cells");
        return std::nullopt;
    }
    bool cellsSound = true;
    std::map<std::pair<int, int>, int> at;
    for (int i = 0; i < n; ++i) {
        if (!IsHanCharacter(word[static_cast<size_t>(i)])) {
            fault("Word[" + std::to_string(i) + "] " + Quote(word[static_cast<size_t>(i)])
                  + " is not a single Han character");
            cellsSound = false;
        }
        if (!BoardGeometry::Contains(posx[static_cast<size_t>(i)], posy[static_cast<size_t>(i)])) {
            fault("cell " + std::to_string(i) + " at " + At(posx[static_cast<size_t>(i)], posy[static_cast<size_t>(i)])
                  + " lies off the board: columns run 0.." + std::to_string(BoardGeometry::Columns - 1) + ", rows 0.."
                  + std::to_string(BoardGeometry::Rows - 1));
            cellsSound = false;
        }
        // The map keeps the first cell at a position, so if cells 2, 5 and 7 share one, both 5 and
        // 7 are reported against 2.
        const auto [it, fresh] = at.emplace(std::make_pair(posx[static_cast<size_t>(i)], posy[static_cast<size_t>(i)]), i);
        if (!fresh) {
            fault("cells " + std::to_string(it->second) + " and " + std::to_string(i) + " share the position "
                  + At(posx[static_cast<size_t>(i)], posy[static_cast<size_t>(i)]));
            cellsSound = false;
        }
    }

    if (answer.empty()) {
        fault("Answer is empty: a board without blanks is won before it is played");
    }
    std::set<int> seen;
    // Goes false for an empty list, an index off the board or a repeated one. It guards only the
    // BoardRules check, so such a board still gets its band and its idioms still count.
    bool answerSound = !answer.empty();
    for (int a : answer) {
        if (a < 0 || a >= n) {
            fault("Answer index " + std::to_string(a) + " is not a cell index (0.." + std::to_string(n - 1) + ")");
            answerSound = false;
        } else if (!seen.insert(a).second) {
            fault("Answer index " + std::to_string(a) + " appears twice");
            answerSound = false;
        }
    }
    if (static_cast<int>(answer.size()) > BoardGeometry::TraySlots) {
        fault(std::to_string(answer.size()) + " blanks, but the tray holds " + std::to_string(BoardGeometry::TraySlots)
              + " candidates");
    }
    // Tested only when the blanks fit the tray by themselves, so that too many blanks bring one
    // fault about the tray and not two.
    if (static_cast<int>(answer.size()) <= BoardGeometry::TraySlots
        && static_cast<int>(answer.size() + decoys.size()) > BoardGeometry::DecoyTraySlots) {
        fault(std::to_string(answer.size()) + " blanks and " + std::to_string(decoys.size())
              + " decoys, but the tray with decoys holds " + std::to_string(BoardGeometry::DecoyTraySlots)
              + " candidates");
    }
    std::set<std::string> decoySeen;
    for (size_t d = 0; d < decoys.size(); ++d) {
        const std::string& decoy = decoys[d];
        const std::string what = "Decoy[" + std::to_string(d) + "] " + Quote(decoy);
        // A decoy gets at most one of these faults, in this order. One that stands on the board is
        // not entered in decoySeen, so a second copy of it is again reported as standing on the
        // board and not as a repeat.
        if (!IsHanCharacter(decoy)) {
            fault(what + " is not a single Han character");
        } else if (const auto on = std::find(word.begin(), word.end(), decoy); on != word.end()) {
            fault(what + " stands on the board (cell " + std::to_string(on - word.begin())
                  + "): a decoy belongs to no cell");
        } else if (!decoySeen.insert(decoy).second) {
            fault(what + " appears twice");
        }
    }
    if (!cellsSound) {
        return std::nullopt;
    }

    std::vector<BoardCell> cells;
    for (int i = 0; i < n; ++i) {
        cells.push_back({posx[static_cast<size_t>(i)], posy[static_cast<size_t>(i)], word[static_cast<size_t>(i)]});
    }
    const auto words = BoardWords::Find(cells);
    std::vector<int> wordsOfCell(static_cast<size_t>(n), 0);
    std::multiset<std::string> spelled;
    bool wordsSound = true;
    for (const BoardWord& w : words) {
        const BoardCell& start = cells[static_cast<size_t>(w.cells.front())];
        const std::string where = std::string(w.across ? "across" : "down") + " from " + At(start.x, start.y);
        if (static_cast<int>(w.cells.size()) != BoardGeometry::IdiomLength) {
            fault("the line " + Quote(w.text) + " " + where + " has " + std::to_string(w.cells.size())
                  + " characters; every line of a board is one four-character idiom");
            wordsSound = false;
        } else if (const auto idiom = idioms.IdiomOf(w.text); idiom && !idioms.Contains(w.text)) {
            fault(Quote(w.text) + " " + where + " is a variant of " + Quote(idioms.At(*idiom).text)
                  + "; boards spell the main form");
            wordsSound = false;
        } else if (!idiom) {
            fault(Quote(w.text) + " " + where + " is not an idiom of the list");
            wordsSound = false;
        }
        // A faulty line is entered too, so that the comparison with the Idiom column below uses
        // what the board really spells.
        spelled.insert(w.text);
        for (int c : w.cells) {
            ++wordsOfCell[static_cast<size_t>(c)];
        }
    }
    for (int i = 0; i < n; ++i) {
        // The loop above only meets cells that lie on a line, so a cell on none would go unnoticed
        // without this count.
        if (wordsOfCell[static_cast<size_t>(i)] == 0) {
            fault("cell " + std::to_string(i) + " " + Quote(word[static_cast<size_t>(i)]) + " at "
                  + At(cells[static_cast<size_t>(i)].x, cells[static_cast<size_t>(i)].y) + " belongs to no idiom");
            wordsSound = false;
        }
    }
    // upper_bound jumps past all copies of a text, so each distinct one is judged once: for A, A,
    // B the loop visits A with a count of 2 and then B.
    for (auto it = spelled.begin(); it != spelled.end(); it = spelled.upper_bound(*it)) {
        if (spelled.count(*it) > 1) {
            fault("the board spells " + Quote(*it) + " more than once");
        }
    }
    const std::multiset<std::string> listedSet(listed.begin(), listed.end());
    for (auto it = listedSet.begin(); it != listedSet.end(); it = listedSet.upper_bound(*it)) {
        if (listedSet.count(*it) > 1) {
            fault("Idiom lists " + Quote(*it) + " more than once");
        }
        if (spelled.count(*it) == 0) {
            fault("Idiom lists " + Quote(*it) + ", which the board does not spell");
        }
    }
    // The other direction of the comparison: the loop above caught listed idioms that are not on
    // the board, this one catches those on the board that are not listed. Neither clears
    // wordsSound, so the board still gets a band.
    for (auto it = spelled.begin(); it != spelled.end(); it = spelled.upper_bound(*it)) {
        if (listedSet.count(*it) == 0) {
            fault("the board spells " + Quote(*it) + ", which Idiom does not list");
        }
    }
    if (!wordsSound) {
        return std::nullopt;
    }
    for (const BoardWord& w : words) onBoard.push_back(w.text);
    const int count = static_cast<int>(words.size());
    if (count < BoardGeometry::MinIdioms || count > BoardGeometry::MaxIdioms) {
        fault("a board crosses " + std::to_string(BoardGeometry::MinIdioms) + " to "
              + std::to_string(BoardGeometry::MaxIdioms) + " idioms, but this one spells " + std::to_string(count));
    }
    // All idioms must hang together through shared cells: a crossword, not separate lines.
    std::vector<int> group(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) group[static_cast<size_t>(i)] = i;
    // Points every idiom on the way straight at the root, which keeps later climbs short. It is a
    // std::function so that the lambda can call itself by name.
    const std::function<int(int)> root = [&](int i) {
        return group[static_cast<size_t>(i)] == i ? i : group[static_cast<size_t>(i)] = root(group[static_cast<size_t>(i)]);
    };
    std::map<int, int> firstWordOfCell;
    for (int w = 0; w < count; ++w) {
        for (int c : words[static_cast<size_t>(w)].cells) {
            // The first idiom on a cell is remembered, and a later one on the same cell joins its
            // group. With idioms 0 and 1 sharing a cell and 2 apart, group becomes 0, 0, 2, so the
            // roots are 0 and 2 and the board has two groups.
            const auto [it, fresh] = firstWordOfCell.emplace(c, w);
            if (!fresh) group[static_cast<size_t>(root(w))] = root(it->second);
        }
    }
    std::set<int> roots;
    for (int w = 0; w < count; ++w) roots.insert(root(w));
    if (roots.size() > 1) {
        fault("the idioms do not all cross: the board falls apart into " + std::to_string(roots.size())
              + " separate groups");
    }

    // The band fixes how hard the board is: a level by its Id, an alternative by its idiom count.
    std::optional<size_t> band;
    BoardLimits limits;
    if (isMain) {
        // The narrowing loses nothing, as the shape check holds Ids to 32 bits. A row without an
        // Id is judged as level 0, and the band is dereferenced at once, so one has to come back
        // for that level too.
        const int level = static_cast<int>(row.Id());
        band = LevelBands::Of(level);
        limits = LevelBands::ForLevel(level);
        // A wrong idiom count is reported, but the level keeps the band its Id gives it, and its
        // limits go on to the rules below.
        if (LevelBands::All[*band].idioms != count) {
            fault("level " + std::to_string(level) + " lies in " + LevelBands::Name(*band) + ", whose boards cross "
                  + std::to_string(LevelBands::All[*band].idioms) + " idioms, but this one crosses "
                  + std::to_string(count));
        }
    } else {
        const std::string what = kind == Boards::Daily ? "a daily board" : "an alternative board";
        band = LevelBands::OfIdiomCount(count);
        if (!band) {
            fault(what + " belongs to the band whose boards cross as many idioms, but no band crosses "
                  + std::to_string(count));
            return std::nullopt;
        }
        // The board is still held to the limits of the band its idiom count gives, so its other
        // faults show up in the same run.
        if (kind == Boards::Daily && !LevelBands::IsDailyBand(*band)) {
            fault("a daily board crosses " + std::to_string(count) + " idioms, as the boards of " + LevelBands::Name(*band)
                  + " do, but the daily boards belong to the bands of known idioms");
        }
        limits = LevelBands::ForBand(*band);
        if (kind == Boards::Daily) limits.place = "the daily board " + std::to_string(row.Id());
    }
    // The blanks are used as cell indexes, so the rules are asked only when every one of them is a
    // valid cell and none is repeated.
    if (answerSound) {
        for (const BoardProblem& problem : BoardRules(idioms).Check(cells, words, answer, limits, decoys)) {
            fault(problem.reason);
        }
    }
    return band;
}

// An idiom met again on a main level soon after the last one that showed it: the later row is at fault.
void CheckRepeats(Sheet& sheet, std::vector<std::pair<const Sheet::Row*, std::vector<std::string>>> boards) {
    // The gap between two showings is counted in Ids, while the file may list its rows in another
    // order, so the boards are sorted first. The list is taken by value because of this sort. A
    // board with unsound lines comes with no idioms and takes no part.
    std::stable_sort(boards.begin(), boards.end(),
                     [](const auto& a, const auto& b) { return a.first->Id() < b.first->Id(); });
    std::map<std::string, int> lastLevel;
    for (const auto& [row, onBoard] : boards) {
        const int level = static_cast<int>(row->Id());
        for (const std::string& idiom : onBoard) {
            const auto [it, fresh] = lastLevel.emplace(idiom, level);
            if (fresh) continue;
            if (const auto fault = BoardRules::RepeatFault(idiom, it->second, level)) sheet.Fault(*row, *fault);
            // Moves on even after a fault, so each showing is measured against the one just before
            // it: for an idiom on levels 3, 10 and 12, level 10 is compared with 3 and level 12
            // with 10.
            it->second = level;
        }
    }
}

// Returns the bands the sound boards of the table belong to.
std::set<size_t> CheckQuestions(Sheet& sheet, Boards kind, const IdiomList& idioms) {
    const bool isMain = kind == Boards::Main;
    // The levels and the days are played in the order of their Ids.
    const bool inOrder = kind != Boards::Alt;
    std::set<int64_t> ids;
    std::set<size_t> bands;
    std::vector<std::pair<const Sheet::Row*, std::vector<std::string>>> boards;
    for (const Sheet::Row& row : sheet.Rows()) {
        ids.insert(row.Id());
        if (kind == Boards::Alt && row.Id() <= 0) {
            sheet.Fault(row, "an alternative question's Id must be positive (0 means none is in play)");
        }
        std::vector<std::string> onBoard;
        if (const auto band = CheckQuestionRow(sheet, row, idioms, kind, onBoard)) bands.insert(*band);
        // A board without a band is entered as well, since its idioms may be known all the same.
        // The pointer refers to the sheet's own row, so the sheet must not change while the list
        // is in use.
        boards.emplace_back(&row, std::move(onBoard));
    }
    // Alternative boards stand in for a level now and then; only the levels' own boards come in order.
    if (inOrder) CheckRepeats(sheet, std::move(boards));
    if (inOrder && !ids.empty()) {
        // Level L (day D) plays the question whose Id is L (D) modulo the row count, so the Ids must be 1..N.
        const int64_t n = static_cast<int64_t>(sheet.Rows().size());
        // Load has dropped repeated Ids, so N distinct Ids that all lie in 1..N leave no gap. Ids
        // 1, 2 and 4 give N = 3, and 4 is reported. The set is sorted and the loop stops at the
        // first offender, so one fault stands for all. N counts only rows of sound shape: if row 2
        // of three is dropped, Id 3 lies outside as well.
        for (int64_t id : ids) {
            if (id < 1 || id > n) {
                sheet.Fault(std::string(isMain ? "main" : "daily") + " question Ids must run 1.." + std::to_string(n)
                            + " without gaps, but " + std::to_string(id) + " lies outside");
                break;
            }
        }
    }
    // Counts the rows of sound shape, including those whose board was found faulty.
    if (kind == Boards::Daily && static_cast<int64_t>(sheet.Rows().size()) < kLeastDailyBoards) {
        sheet.Fault("a daily table needs a board for every day of a year (" + std::to_string(kLeastDailyBoards)
                    + "), but has " + std::to_string(sheet.Rows().size()));
    }
    return bands;
}

// Groups the rows by Key, then checks each declared parameter by itself, and last compares
// parameters with one another. A key that is not declared is looked at for repeats only.
void CheckGlobals(Sheet& sheet) {
    std::map<std::string, std::vector<const Sheet::Row*>> byKey;
    for (const Sheet::Row& row : sheet.Rows()) {
        byKey[row.Str("Key")].push_back(&row);
    }
    for (const auto& [key, rows] : byKey) {
        if (rows.size() > 1) {
            // Only the second row of a key is faulted, however many there are; the first one
            // supplies the value read below.
            sheet.Fault(*rows[1], "Key " + Quote(key) + " is also given by row " + std::to_string(rows[0]->place));
        }
    }
    // Holds only the values that passed their own checks, so that a parameter already reported
    // does not bring a second fault from the comparisons below.
    std::map<GlobalParam, int> values;
    for (const GlobalParamDeclaration& param : kGlobalParams) {
        const std::string key(param.key);
        const auto it = byKey.find(key);
        if (it == byKey.end()) {
            sheet.Fault("the global parameter " + Quote(key) + " is missing");
            continue;
        }
        const Sheet::Row& row = *it->second.front();
        // Read as the game reads it; a row without a Value would read 0.
        const auto value = ParseGlobalValue(row.Str("Value"));
        // Absence is tested ahead of the parsed number, because a missing Value would read as a
        // number too and could pass as if it had been given.
        if (!row.Has("Value")) {
            sheet.Fault(row, Quote(key) + " has no Value");
        } else if (!value) {
            sheet.Fault(row, "Value " + Quote(row.Str("Value")) + " of " + Quote(key) + " is not a decimal integer");
        } else if (*value < param.least) {
            sheet.Fault(row, "Value " + std::to_string(*value) + " of " + Quote(key) + " must be at least "
                                 + std::to_string(param.least));
        } else {
            values[param.param] = *value;
        }
    }
    // Whether both are given and the first lies above the second.
    const auto above = [&](GlobalParam a, GlobalParam b) { return values.count(a) && values.count(b) && values[a] > values[b]; };
    // Equal amounts pass, since a power of 5 pays for a level that costs 5.
    if (above(GlobalParam::PowerConsumeNumStage, GlobalParam::PowerDefaultNum)) {
        sheet.Fault("a new player's power (power_default_num) does not pay for one level (power_consume_num_stage)");
    }
    // A hint dearer than a new player's power could never be paid for with power alone.
    if (above(GlobalParam::GameHintPowerNum, GlobalParam::PowerDefaultNum)) {
        sheet.Fault("a hint (game_hint_power_num) costs more than a new player's power (power_default_num)");
    }
    if (above(GlobalParam::PowerConsumeNumStage, GlobalParam::PowerRecoveryLimit)) {
        sheet.Fault("power recovered over time (up to power_recovery_limit) never pays for one level");
    }
}

void CheckHelp(Sheet& sheet) {
    std::set<int64_t> ids;
    for (const Sheet::Row& row : sheet.Rows()) {
        ids.insert(row.Id());
        if (row.Str("Title").empty() || row.Str("Content").empty()) {
            sheet.Fault(row, "Title and Content must not be empty");
        }
    }
    // Further Ids are allowed; only these must be there. A help row dropped for its shape counts
    // as missing here.
    for (int id : kHelpIds) {
        if (!ids.count(id)) {
            sheet.Fault("help text " + std::to_string(id) + ", which a dialog asks for, is missing");
        }
    }
}

// Why `reading` cannot be the reading of `idiom`, or nothing when it can: a syllable of pinyin with
// its tone mark for every character, the idiom list's declared one for a polyphonic character and,
// given the reading list, its reading for every other.
std::optional<std::string> ReadingFault(const Idiom& idiom, std::string_view reading, const ReadingList* readings) {
    if (reading.empty()) return "Reading is missing: every character of " + Quote(idiom.text) + " needs its pinyin";
    const std::vector<std::string_view> syllables = Pinyin::Syllables(reading);
    // The loop below uses the number of a syllable to index the idiom's characters and readings,
    // so the counts have to agree first.
    if (syllables.size() != idiom.chars.size()) {
        return "Reading " + Quote(reading) + " has " + std::to_string(syllables.size()) + " syllables for the "
               + std::to_string(idiom.chars.size()) + " characters of " + Quote(idiom.text);
    }
    for (size_t k = 0; k < syllables.size(); ++k) {
        const std::string& c = idiom.chars[k];
        if (!Pinyin::IsSyllable(syllables[k])) {
            return "Reading " + Quote(reading) + ": " + Quote(syllables[k]) + " for " + c
                   + " is not a syllable of pinyin with its tone mark";
        }
        // Stays null when the idiom declares no reading for the character and no reading list is
        // given; the syllable then only has to be well formed.
        const std::string* expected = nullptr;
        std::string source;
        if (!idiom.readings[k].empty()) {
            expected = &idiom.readings[k];
            source = "the idiom list's declared reading";
        } else if (readings) {
            expected = readings->Of(c);
            if (!expected) return c + " of " + Quote(idiom.text) + " has no reading in the reading list";
            source = "the reading list";
        }
        if (expected && syllables[k] != *expected) {
            return c + " reads " + *expected + " in " + Quote(idiom.text) + " (" + source + "), not "
                   + std::string(syllables[k]);
        }
    }
    return std::nullopt;
}

// Every idiom a sound board names needs one sound meaning and reading; idioms the list lacks are
// the boards' fault.
void CheckMeanings(Sheet& sheet, const std::vector<const Sheet*>& boards, const IdiomList& idioms,
                   const ReadingList* readings) {
    std::map<std::string, const Sheet::Row*> byIdiom;
    for (const Sheet::Row& row : sheet.Rows()) {
        const std::string idiom = row.Str("Idiom");
        if (!idioms.Contains(idiom)) {
            sheet.Fault(row, "Idiom " + Quote(idiom) + " is not the main form of an idiom of the list");
            continue;
        }
        const auto [it, fresh] = byIdiom.emplace(idiom, &row);
        // The first row of an idiom keeps its place and the later one is faulted, yet the meaning
        // and the reading of that later row are still checked.
        if (!fresh) {
            sheet.Fault(row, "Idiom " + Quote(idiom) + " is given a meaning by row " + std::to_string(it->second->place)
                                 + " too");
        }
        if (const auto fault = IdiomMeaning::Fault(idiom, row.Str("Meaning"))) sheet.Fault(row, *fault);
        // The index can be dereferenced without a test because Contains held for the same text
        // above.
        const Idiom& entry = idioms.At(*idioms.IndexOf(idiom));
        if (const auto fault = ReadingFault(entry, row.Str("Reading"), readings)) sheet.Fault(row, *fault);
    }
    std::set<std::string> reported;
    for (const Sheet* board : boards) {
        for (const Sheet::Row& row : board->Rows()) {
            for (const std::string& idiom : row.List<std::string>("Idiom")) {
                // The insert stands last, so only idioms that really lack a meaning are marked,
                // and each is reported once, at the first board that names it. The sheets are
                // walked in the order given; one that could not be loaded has no rows and adds
                // nothing.
                if (!idioms.Contains(idiom) || byIdiom.count(idiom) || !reported.insert(idiom).second) continue;
                sheet.Fault("no meaning for " + Quote(idiom) + ", which stands on " + board->File() + " row "
                            + std::to_string(row.place) + " (Id " + std::to_string(row.Id()) + ")");
            }
        }
    }
}

// Returns the number of rows of the beauty track, or nothing when the track is unusable.
std::optional<int> CheckUpgrades(Sheet& sheet) {
    std::vector<const Sheet::Row*> tracks[kTrackCount];
    for (const Sheet::Row& row : sheet.Rows()) {
        const int type = row.Int("UpgradeType");
        if (type < 1 || type > kTrackCount) {
            sheet.Fault(row, "UpgradeType " + std::to_string(type) + " is not a track (1 rank, 2 house, 3 beauty)");
            continue;
        }
        if (row.Str("Name").empty() || row.Str("Alias").empty()) {
            sheet.Fault(row, "Name and Alias must not be empty");
        }
        tracks[type - 1].push_back(&row);
    }
    bool beautySound = true;
    for (int t = 0; t < kTrackCount; ++t) {
        const std::string track = std::string("the ") + kTrackNames[t] + " track";
        const auto& rows = tracks[t];
        if (rows.empty()) {
            sheet.Fault(track + " has no rows");
            // Index 2 is the beauty track; the same fault in another track leaves the flag as it
            // was.
            beautySound = beautySound && t != 2;
            continue;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const Sheet::Row& row = *rows[i];
            const int level = row.Int("Level");
            const int mission = row.Int("Mission");
            if (level != static_cast<int>(i)) {
                sheet.Fault(row, "Level " + std::to_string(level) + " should be " + std::to_string(i) + ": Levels count "
                                     + track + "'s rows from 0 in table order");
                beautySound = beautySound && t != 2;
            }
            if (i == 0 && mission != 0) {
                sheet.Fault(row, track + " must start with a row of Mission 0, unlocked from the start");
                beautySound = beautySound && t != 2;
            }
            if (i > 0) {
                const Sheet::Row& previous = *rows[i - 1];
                // Equal Missions fail too: with 0, 10, 10 the third row is at fault.
                if (mission <= previous.Int("Mission")) {
                    sheet.Fault(row, "Mission " + std::to_string(mission) + " must lie above the previous step's "
                                         + std::to_string(previous.Int("Mission")) + " in " + track);
                }
                // The rows of different tracks may be mixed in the file, but the Ids within one
                // track must follow each other without a break.
                if (row.Id() != previous.Id() + 1) {
                    sheet.Fault(row, "Id should be " + std::to_string(previous.Id() + 1) + ": the next step of "
                                         + track + " is found as the row with the next Id");
                }
            }
        }
    }
    if (!beautySound) {
        return std::nullopt;
    }
    return static_cast<int>(tracks[2].size());
}

// The first row of the beauty track is its start, so a track of 5 rows has the steps 1 to 4: a
// beauty with Id 5 is at fault, and so is a table with fewer than 4 beauties. Without a usable
// track both tests are skipped.
void CheckBeauties(Sheet& sheet, std::optional<int> beautyTrackRows) {
    std::set<int64_t> ids;
    for (const Sheet::Row& row : sheet.Rows()) {
        ids.insert(row.Id());
        if (row.Str("Name").empty() || row.Str("Alias").empty() || row.Str("Des").empty()) {
            sheet.Fault(row, "Name, Alias and Des must not be empty");
        }
        const Json& v = *row.value;
        // Compared only when both are given. An absent AwardMax reads 0, so a lone AwardMin of 10
        // would otherwise seem to lie above it.
        if (v.contains("AwardMin") && v.contains("AwardMax") && row.Int("AwardMin") > row.Int("AwardMax")) {
            sheet.Fault(row, "AwardMin lies above AwardMax");
        }
        if (beautyTrackRows && (row.Id() < 1 || row.Id() >= *beautyTrackRows)) {
            sheet.Fault(row, "beauty Id " + std::to_string(row.Id()) + " is not a step of the beauty track (1.."
                                 + std::to_string(*beautyTrackRows - 1) + "); the beauty grid uses it as a position");
        }
    }
    // With 4 steps and 2 beauties, step 3 is the one named as having none to offer.
    if (beautyTrackRows && static_cast<int>(sheet.Rows().size()) < *beautyTrackRows - 1) {
        sheet.Fault("the beauty track has " + std::to_string(*beautyTrackRows - 1) + " steps after its start but there are only "
                    + std::to_string(sheet.Rows().size()) + " beauties: step " + std::to_string(sheet.Rows().size() + 1)
                    + " would offer none to choose and could never be unlocked");
    }
}

}  // namespace

// Gives a text such as "X.json row 3 (Id 7): reason". The Id appears only beside a row number.
std::string FormatFault(const TableFault& fault) {
    std::string out = fault.table;
    if (fault.row > 0) {
        out += " row " + std::to_string(fault.row);
        if (fault.id) {
            out += " (Id " + std::to_string(*fault.id) + ")";
        }
    }
    return out + ": " + fault.reason;
}

const std::vector<std::string>& TableChecker::TableNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambda is called with the row class as its template argument, since the name
    // belongs to the type and not to an object.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        ShippedTables::ForEach([&]<class Row>() { all.emplace_back(Row::TableName); });
        return all;
    }();
    return names;
}

std::vector<TableFault> TableChecker::CheckDirectory(const std::filesystem::path& dir) const {
    std::vector<TableFault> faults;

    // The question sheets live to the end of the function because the meaning check, which comes
    // last, reads their rows again.
    Sheet main(FileOf<QuestionMainTableDataItem>(), faults);
    std::set<size_t> mainBands;
    // When the main table cannot be loaded the set stays empty, and no band is then demanded of
    // the alternatives.
    if (Load<QuestionMainTableDataItem>(main, dir)) mainBands = CheckQuestions(main, Boards::Main, _idioms);
    Sheet alt(FileOf<QuestionAltTableDataItem>(), faults);
    if (Load<QuestionAltTableDataItem>(alt, dir)) {
        // Reached only when the alternative table loads, so an unreadable file brings its own
        // fault and not one more for every band.
        const std::set<size_t> altBands = CheckQuestions(alt, Boards::Alt, _idioms);
        // A stuck player is offered a board of the level's own band; every band played needs one.
        for (size_t band : mainBands) {
            if (!altBands.count(band)) {
                alt.Fault("no alternative board crosses " + std::to_string(LevelBands::All[band].idioms)
                          + " idioms, so a level of " + LevelBands::Name(band) + " has none of its band to swap in");
            }
        }
    }

    Sheet daily(FileOf<QuestionDailyTableDataItem>(), faults);
    if (Load<QuestionDailyTableDataItem>(daily, dir)) CheckQuestions(daily, Boards::Daily, _idioms);

    Sheet upgrade(FileOf<UpgradeTableDataItem>(), faults);
    std::optional<int> beautyTrackRows;
    // Stays empty when the file cannot be loaded or the track is unusable, which tells
    // CheckBeauties to leave out its bounds.
    if (Load<UpgradeTableDataItem>(upgrade, dir)) beautyTrackRows = CheckUpgrades(upgrade);
    Sheet beauty(FileOf<BeautyTableDataItem>(), faults);
    if (Load<BeautyTableDataItem>(beauty, dir)) CheckBeauties(beauty, beautyTrackRows);

    Sheet global(FileOf<GlobalTableDataItem>(), faults);
    if (Load<GlobalTableDataItem>(global, dir)) CheckGlobals(global);
    Sheet help(FileOf<HelpTableDataItem>(), faults);
    if (Load<HelpTableDataItem>(help, dir)) CheckHelp(help);
    Sheet meanings(FileOf<IdiomMeaningTableDataItem>(), faults);
    if (Load<IdiomMeaningTableDataItem>(meanings, dir)) CheckMeanings(meanings, {&main, &alt, &daily}, _idioms, _readings);
    return faults;
}

}  // namespace Quillfen::Content
