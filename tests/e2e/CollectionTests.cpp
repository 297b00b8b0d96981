// The collection of idioms won (成语集) through the real binary: empty before any win, exactly the
// idioms of the boards won afterwards (levels and a daily board), each with its meaning and a reading of one syllable per
// character, grouped by the pinyin of its first character, kept across a restart; the search
// narrows it by characters and by pinyin without tones as one types, and a search of any length
// or script finds nothing; a damaged record loses only its damaged entries.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

nlohmann::json ShippedTable(const std::string& name) {
    return nlohmann::json::parse(ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / (name + ".json")));
}

struct Listed {
    std::string head;
    std::vector<std::string> idioms;                 // in the order listed
    std::map<std::string, std::string> reading, meaning, group;
};

// The answer of `dump collection`.
Listed Parse(const std::string& dump) {
    Listed listed;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("collection ")) listed.head = line;
        if (!line.starts_with("idiom ")) continue;
        const std::size_t groupAt = line.find(" group="), meaningAt = line.find(" meaning="), readingAt = line.find(" reading=");
        const std::string idiom = line.substr(6, groupAt - 6);
        listed.idioms.push_back(idiom);
        listed.group[idiom] = line.substr(groupAt + 7, line.find(' ', groupAt + 1) - groupAt - 7);
        listed.meaning[idiom] = line.substr(meaningAt + 9, readingAt - meaningAt - 9);
        listed.reading[idiom] = line.substr(readingAt + 9);
    }
    return listed;
}

std::vector<std::string> Syllables(const std::string& reading) {
    std::vector<std::string> out;
    std::istringstream in(reading);
    for (std::string s; in >> s;) out.push_back(s);
    return out;
}

std::size_t Characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> IdiomsOfLevel(int level) {
    for (const auto& row : ShippedTable("TableQuestionMain"))
        if (row["Id"] == level) return row["Idiom"].get<std::vector<std::string>>();
    return {};
}

constexpr int kLevel = 6;   // reaches no upgrade in the shipped tables, nor does the next

} // namespace

TEST(Collection, ListsExactlyTheIdiomsOfTheBoardsWonEachWithAReadingPerCharacterAndKeepsThemAcrossARestart) {
    TempDir data;
    StoreMission(data, kLevel);
    std::set<std::string> expected;
    for (int level : {kLevel, kLevel + 1})
        for (const std::string& idiom : IdiomsOfLevel(level)) expected.insert(idiom);
    ASSERT_GE(expected.size(), 4u);
    std::map<std::string, std::pair<std::string, std::string>> table;   // idiom -> reading, meaning
    for (const auto& row : ShippedTable("TableIdiomMeaning")) table[row["Idiom"]] = {row["Reading"], row["Meaning"]};

    Listed before, after;
    {
        PipePlayer player(ScriptedRunArgs(data));
        player.Send("frames 60\npress HomeUI 107\nframes 10\n");
        EXPECT_TRUE(Has(player.Screens(), "screen IdiomCollectionUI 35 open"));
        const std::string empty = player.Ask("dump collection");
        EXPECT_TRUE(Has(empty, "collection won=0 open=yes search-bytes=0 shown=0\n")) << empty;
        EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/IdiomCollectionUI/Panel/_emptyTMP"), " active ")) << "the empty state";
        player.Send("key Escape\nframes 10\npress HomeUI 0\nframes 10\n");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\npress ResultUI 0\nframes 30\n");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\npress ResultUI 1\nframes 30\npress HomeUI 107\nframes 10\n");
        before = Parse(player.Ask("dump collection"));
        EXPECT_FALSE(Has(player.Ask("dump node UI Canvas/Layer2/IdiomCollectionUI/Panel/_emptyTMP"), " active "));
        const ProcessResult run = player.Finish();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    }
    EXPECT_EQ(std::set<std::string>(before.idioms.begin(), before.idioms.end()), expected) << before.head;
    EXPECT_EQ(before.idioms.size(), expected.size());
    std::string lastGroup;
    for (const std::string& idiom : before.idioms) {
        SCOPED_TRACE(idiom);
        const std::vector<std::string> syllables = Syllables(before.reading[idiom]);
        EXPECT_EQ(syllables.size(), Characters(idiom)) << "a reading for every character";
        EXPECT_EQ(before.reading[idiom], table[idiom].first);
        EXPECT_EQ(before.meaning[idiom], table[idiom].second);
        ASSERT_FALSE(syllables.empty());
        EXPECT_EQ(before.group[idiom], syllables.front()) << "grouped by the pinyin of the first character";
    }
    const nlohmann::json record = nlohmann::json::parse(ReadFile(RecordPath(data, "IdiomCollection")));
    EXPECT_EQ(record["WonDict"].size(), expected.size());

    // Another run: the same collection, closed and opened.
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, before.idioms);
    player.Send("press HomeUI 107\nframes 10\n");
    after = Parse(player.Ask("dump collection"));
    EXPECT_EQ(after.idioms, before.idioms);
    EXPECT_TRUE(Has(after.head, "open=yes")) << after.head;
    ASSERT_EQ(player.Finish().exitCode, 0);
}

namespace {

// Six idioms of the meaning table in the order the collection lists them (huí, qiān, tiān, xiǎo,
// yī, yǐ); 千篇一律 reads lǜ.
const std::vector<std::string> kSix = {"回味无穷", "千篇一律", "天南地北", "小心翼翼", "一心一意", "以一当十"};

void StoreSix(const TempDir& data) {
    nlohmann::json won = nlohmann::json::object();
    for (const std::string& idiom : kSix) won[idiom] = 1;
    WriteFile(RecordPath(data, "IdiomCollection"), nlohmann::json{{"WonDict", won}}.dump());
}

} // namespace

TEST(Collection, TheSearchNarrowsByCharactersAndByPinyinWithoutTonesAsOneTypes) {
    struct Case {
        std::vector<std::string> typed;   // one `type` line each
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {{"一"}, {"千篇一律", "一心一意", "以一当十"}},
        {{"一", "心"}, {"一心一意"}},
        {{"心"}, {"小心翼翼", "一心一意"}},
        {{"y", "i"}, {"千篇一律", "小心翼翼", "一心一意", "以一当十"}},
        {{"yiyi"}, {"小心翼翼", "一心一意", "以一当十"}},
        {{"YI", "YI"}, {"小心翼翼", "一心一意", "以一当十"}},
        {{"yī yī"}, {"小心翼翼", "一心一意", "以一当十"}},
        {{"lv"}, {"千篇一律"}},
        {{"lu"}, {"千篇一律"}},
        {{"tian nan"}, {"天南地北"}},
        {{"一x"}, {}},
        {{"味道"}, {}},
    };
    TempDir data;
    StoreSix(data);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 107\nframes 10\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, kSix);
    for (const Case& c : cases) {
        std::string typed;
        for (const std::string& text : c.typed) {
            player.Send("type " + text + "\n");
            typed += text;
        }
        const Listed listed = Parse(player.Ask("dump collection"));
        EXPECT_EQ(listed.idioms, c.found) << typed;
        EXPECT_TRUE(Has(listed.head, "search-bytes=" + std::to_string(typed.size()))) << typed << ": " << listed.head;
        player.Send("press IdiomCollectionUI 1\n");   // 清空
    }
    // BackSpace takes the last character back, a Chinese one whole.
    player.Send("type 一心\nkey BackSpace\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, (std::vector<std::string>{"千篇一律", "一心一意", "以一当十"}));
    player.Send("key BackSpace\nkey BackSpace\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, kSix);
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
}

TEST(Collection, ASearchOfAnyLengthOrScriptFindsNothingAndTheGameGoesOn) {
    std::string thousands, letters, mixed;
    for (int i = 0; i < 5000; ++i) thousands += "一";
    for (int i = 0; i < 5000; ++i) letters += "yi";
    for (int i = 0; i < 1000; ++i) mixed += "😀a一";
    const std::vector<std::string> texts = {"😀", "🀄🀄", "hello world", "xyzzy", "<color=#FF0000>一</color>", "ｙｉ",
                                            thousands, letters, mixed};
    TempDir data;
    StoreSix(data);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 107\nframes 10\n");
    for (const std::string& text : texts) {
        player.Send("type " + text + "\nframes 2\n");
        const Listed listed = Parse(player.Ask("dump collection"));
        EXPECT_TRUE(listed.idioms.empty()) << text.substr(0, 40) << ": " << listed.head;
        EXPECT_TRUE(Has(listed.head, "shown=0")) << listed.head;
        EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/IdiomCollectionUI/Panel/_emptyTMP"), " active "));
        player.Send("press IdiomCollectionUI 1\n");
    }
    // Typed on and on, the search keeps its bound: nothing is found, and clearing finds all again.
    for (int i = 0; i < 3; ++i) player.Send("type " + thousands + "\n");
    const Listed full = Parse(player.Ask("dump collection"));
    EXPECT_TRUE(Has(full.head, "search-bytes=4095 shown=0")) << full.head;
    player.Send("press IdiomCollectionUI 1\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, kSix);
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "the search keeps 4096 bytes")) << run.err;
}

TEST(Collection, ADamagedRecordLosesOnlyItsDamagedEntriesAndOneOfTheWrongKindIsSetAside) {
    {
        TempDir data;
        WriteFile(RecordPath(data, "IdiomCollection"),
                  R"({"WonDict":{"一心一意":2,"abcd":1,"一心":1,"天南地北":0,"回味无穷":-1,"小心翼翼":1}})");
        PipePlayer player(ScriptedRunArgs(data));
        player.Send("frames 60\npress HomeUI 107\nframes 10\n");
        EXPECT_EQ(Parse(player.Ask("dump collection")).idioms, (std::vector<std::string>{"小心翼翼", "一心一意"}));
        const ProcessResult run = player.Finish();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Has(run.err, "is no idiom (four Han characters); it is left out")) << run.err;
        EXPECT_TRUE(Has(run.err, "member \"天南地北\"")) << run.err;
    }
    // An entry of the wrong kind makes the text no record of its kind: it is set aside, the
    // collection starts empty and the next win writes a new one.
    TempDir data;
    StoreMission(data, kLevel);
    WriteFile(RecordPath(data, "IdiomCollection"), R"({"WonDict":{"一心一意":"two"}})");
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump collection"), "collection won=0 "));
    player.Send("press HomeUI 0\nframes 10\n");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    EXPECT_EQ(Parse(player.Ask("dump collection")).idioms.size(), IdiomsOfLevel(kLevel).size());
    ASSERT_EQ(player.Finish().exitCode, 0);
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(RecordPath(data, "IdiomCollection").parent_path()))
        setAside = setAside || entry.path().filename().string().starts_with("IdiomCollection.unreadable-");
    EXPECT_TRUE(setAside);
}

// By keyboard: Tab reaches the buttons, Return on 清空 empties the search, Escape closes.
TEST(Collection, OpensAndClosesByKeyboardAndClearsTheSearchByItsButton) {
    TempDir data;
    StoreSix(data);
    PipePlayer player(ScriptedRunArgs(data));
    // The focus starts on the close button, the first of the screen's; the next is 清空.
    player.Send("frames 60\npress HomeUI 107\nframes 10\ntype 一心\nkey Tab\nkey Tab\nkey Return\nframes 2\n");
    const Listed listed = Parse(player.Ask("dump collection"));
    EXPECT_TRUE(Has(listed.head, "search-bytes=0")) << listed.head;
    EXPECT_EQ(listed.idioms, kSix);
    player.Send("key Escape\nframes 10\n");
    EXPECT_FALSE(Has(player.Screens(), "IdiomCollectionUI"));
    EXPECT_TRUE(Has(player.Screens(), "screen HomeUI"));
    ASSERT_EQ(player.Finish().exitCode, 0);
}

// A daily board is a won board too: its idioms join the collection, with their readings.
TEST(Collection, ADailyBoardWonAddsItsIdioms) {
    TempDir data;
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 106\nframes 10\npress DailyUI 100\nframes 10\n");
    const Board board = player.Look();
    const std::string question = board.head.at("question");
    ASSERT_TRUE(question.starts_with("daily:")) << question;
    std::set<std::string> expected;
    for (const auto& row : ShippedTable("TableQuestionDaily"))
        if (row["Id"] == std::stoi(question.substr(6)))
            for (const std::string idiom : row["Idiom"]) expected.insert(idiom);
    ASSERT_FALSE(expected.empty()) << question;
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 30\n");
    const Listed listed = Parse(player.Ask("dump collection"));
    EXPECT_EQ(std::set<std::string>(listed.idioms.begin(), listed.idioms.end()), expected) << listed.head;
    for (const std::string& idiom : listed.idioms)
        EXPECT_EQ(Syllables(listed.reading.at(idiom)).size(), Characters(idiom)) << idiom;
    ASSERT_EQ(player.Finish().exitCode, 0);
}

// The record travels in the cloud copy: the local host keeps it, and a new device (no records of
// its own) gets the collection back from it.
TEST(Collection, TheLocalHostKeepsTheCollectionAndANewDeviceGetsItBack) {
    TempDir data;
    StoreMission(data, kLevel);
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.begin(), {"--host", "local"});
    std::vector<std::string> won;
    {
        PipePlayer player(args);
        player.Send("frames 120\npress HomeUI 0\nframes 10\n");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\n");
        won = Parse(player.Ask("dump collection")).idioms;
        ASSERT_EQ(player.Finish().exitCode, 0);
    }
    ASSERT_EQ(won.size(), IdiomsOfLevel(kLevel).size());
    const nlohmann::json host = nlohmann::json::parse(ReadFile(data.Path() / "host-local.json"));
    ASSERT_TRUE(host["cloud"].contains("IdiomCollection")) << host.dump();

    fs::remove_all(data.Path() / "Save");
    auto again = RunQuillfen(args, "frames 120\ndump collection\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Parse(again.out).idioms, won) << again.out;
}
