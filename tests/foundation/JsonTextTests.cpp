// The text written straight from values must be the dump's, byte for byte: stored files and the
// host's cloud copy were written by the dump before.
#include "foundation/JsonText.h"
#include "foundation/RecordField.h"
#include "game/MissionStoData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

namespace Quillfen {

// Every kind of member a record may have; outside the unnamed namespace for to_json to find it.
struct EveryKind {
    // The test fills each member kind with its awkward values, so a new kind that records can hold
    // needs a member and a Fields entry here too.
    bool Flag = false;
    std::int32_t Small = 0;
    std::int64_t Big = 0;
    std::string Name;
    std::map<std::string, std::int32_t> Counts;
    std::map<std::string, std::string> Names;
    std::map<std::string, bool> Flags;
    std::vector<std::int64_t> Ticks;
    std::vector<std::string> Words;

    static constexpr std::string_view FullName = "Quillfen.EveryKind";
    static constexpr auto Fields() {
        // A quoted key such as this one shows that keys are escaped in the same way as values.
        return std::tuple{RecordField{"Flag", &EveryKind::Flag},         RecordField{"Small", &EveryKind::Small},
                          RecordField{"Big", &EveryKind::Big},           RecordField{"Name \"quoted\"", &EveryKind::Name},
                          RecordField{"Counts", &EveryKind::Counts},     RecordField{"Names", &EveryKind::Names},
                          RecordField{"Flags", &EveryKind::Flags},       RecordField{"Ticks", &EveryKind::Ticks},
                          AddedField("Words", &EveryKind::Words)};
    }
};

namespace {

// An indent of -1 gives compact text, false leaves non-ASCII characters as UTF-8, and the replace
// handler turns bad bytes into U+FFFD where the default handler would throw.
std::string Dumped(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The leading x would be lost if the writer cleared or overwrote its target, and the cut at 1
// would then change the result.
std::string Written(std::string_view text) {
    std::string out = "x";   // appended after what was there
    JsonText::AppendString(out, text);
    return out.substr(1);
}

TEST(JsonText, AStringIsWrittenAsTheDumpWritesIt) {
    std::vector<std::string> cases = {"", "plain", "say \"hi\"\\", "成语 一心一意", "🀄 4 bytes", "\x7f del",
                                      "\xc3\x28", "\x80 lone", "tail \xe4\xb8", "\xc0\x80 overlong",
                                      "\xed\xa0\x80 surrogate", "\xf4\x90\x80\x80 past", "ok \xff then 成"};
    // Every control character sits between two letters. The one for 0 also shows that a NUL inside
    // the text does not end it.
    for (int c = 0; c < 0x20; ++c) cases.push_back(std::string("a") + static_cast<char>(c) + "b");
    for (const std::string& text : cases) {
        EXPECT_EQ(Written(text), Dumped(text)) << text;
        // These three bytes are U+FFFD in UTF-8. A text that had bytes replaced has them in its
        // dump, so the size check is skipped for it.
        if (Dumped(text).find("\xef\xbf\xbd") == std::string::npos) {   // valid UTF-8: the size is exact
            EXPECT_EQ(JsonText::StringSize(text), Written(text).size()) << text;
        }
    }

    // Short strings of bytes drawn mostly from the awkward ones.
    std::mt19937 random(7);
    const std::string bytes = "\"\\\n\t\x01\x1f a\x7f\x80\xbf\xc2\xe4\xb8\x80\xed\xa0\xf0\x9f\xf4\x90\xff";
    for (int n = 0; n < 20000; ++n) {
        // The generator's fixed seed gives the same texts in each run, so a failure can be
        // repeated. Lengths run from 0 to 8.
        std::string text(random() % 9, ' ');
        for (char& b : text) b = bytes[random() % bytes.size()];
        // The failure message escapes everything outside ASCII, which keeps odd bytes readable in
        // the log.
        ASSERT_EQ(Written(text), Dumped(text)) << nlohmann::ordered_json(text).dump(-1, ' ', true,
                                                        nlohmann::ordered_json::error_handler_t::replace);
    }
}

TEST(JsonText, IntegersAreWrittenInDecimalAsTheDumpWritesThem) {
    // The minimum is the hard case: its magnitude is one more than the largest int64, so a writer
    // cannot simply negate it.
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42}, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max()}) {
        std::string out;
        JsonText::AppendInteger(out, v);
        EXPECT_EQ(out, Dumped(v));
    }
}

TEST(JsonText, ARecordIsWrittenAsTheDumpOfItsObject) {
    EveryKind filled;
    filled.Flag = true;
    filled.Small = -7;
    filled.Big = 639'000'123'456'789'012LL;
    filled.Name = "用户 \"1\"\n\xff";
    // The map sorts keys as text, so "12" comes before "3", and the written record has to keep
    // that order.
    filled.Counts = {{"12", 3}, {"3", -1}, {"一", 0}};
    filled.Names = {{"k\\", "v\t"}, {"", ""}};
    filled.Flags = {{"a", true}, {"b", false}};
    filled.Ticks = {0, -5, std::numeric_limits<std::int64_t>::max()};
    filled.Words = {"画龙点睛", "", "\x01"};
    // The default record covers empty maps and lists, the filled one separators, escapes and a bad
    // byte.
    for (const EveryKind& record : {EveryKind{}, filled})
        EXPECT_EQ(RecordText(record), Dumped(nlohmann::ordered_json(record)));

    MissionStoData mission;
    mission.CurrentLevel = 250;
    mission.AnswerStateDict = {{"0", 1}, {"17", 4}};
    mission.TrayOrder = {3, 1, 2};
    mission.DailyBoardDate = "2027-01-03";
    mission.DailyTrayOrder = {9};
    for (const MissionStoData& record : {MissionStoData{}, mission})
        EXPECT_EQ(RecordText(record), Dumped(nlohmann::ordered_json(record)));
}

} // namespace
} // namespace Quillfen
