/*
 * Checks the text ZLog hands to the engine log: a fixed prefix, the tag, a colon with a space, and
 * the message, with the severity passed alongside. Most tests read the lines the fixture captured;
 * the last puts in its own sink to log from inside a log call.
 */
#include "engine/EngineLog.h"
#include "foundation/ZLog.h"
#include "support/QuillfenTest.h"

#include <string>
#include <vector>

using namespace Quillfen;
using Engine::LogSeverity;

namespace {
class ZLogTest : public Test::QuillfenTest {};
} // namespace

TEST_F(ZLogTest, EachSeverityWritesThePrefixTheTagAColonAndTheMessage) {
    ZLog::D("ZZ[SettingManager]", "SaveData");
    ZLog::W("ZZ[PowerManager]", "low");
    ZLog::E("ZZ[StorageManager]", "SaveInLocalFile; userId==null");
    // The count is asserted first because the lines are then read by index.
    ASSERT_EQ(log.Lines().size(), 3u) << log.Dump();
    EXPECT_EQ(log.Lines()[0].severity, LogSeverity::Info);
    EXPECT_EQ(log.Lines()[0].text, "[ZZ]ZZ[SettingManager]: SaveData");
    EXPECT_EQ(log.Lines()[1].severity, LogSeverity::Warning);
    EXPECT_EQ(log.Lines()[1].text, "[ZZ]ZZ[PowerManager]: low");
    EXPECT_EQ(log.Lines()[2].severity, LogSeverity::Error);
    EXPECT_EQ(log.Lines()[2].text, "[ZZ]ZZ[StorageManager]: SaveInLocalFile; userId==null");
}

TEST_F(ZLogTest, AnEmptyMessageLeavesNothingBehindTheColon) {
    ZLog::E("Main", "");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The space after the colon stays even with no message.
    EXPECT_EQ(log.Lines()[0].text, "[ZZ]Main: ");
}

TEST_F(ZLogTest, RepeatedIdenticalCallsEachWriteTheirOwnLine) {
    for (int i = 0; i < 3; ++i) ZLog::D("ZZ[AudioManager]", "Play");
    EXPECT_EQ(log.Count("[ZZ]ZZ[AudioManager]: Play"), 3u);
}

TEST_F(ZLogTest, ALineLoggedWhileAnotherIsWrittenKeepsBothWhole) {
    std::vector<std::string> lines;
    bool nested = false;
    // The sink logs before it keeps the line it was given.
    Engine::EngineLog::SetSink([&](LogSeverity, std::string_view line) {
        // The flag stops the sink from calling itself without end, as its own warning comes back
        // to it.
        if (!nested) {
            nested = true;
            ZLog::W("ZZ[Sink]", "a second line from inside the first");
        }
        // The line is a view, copied only after the nested call, so text overwritten by that call
        // would show here.
        lines.emplace_back(line);
    });
    ZLog::D("ZZ[Outer]", std::string(200, 'x'));
    ZLog::D("ZZ[Outer]", "after");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[ZZ]ZZ[Sink]: a second line from inside the first");
    EXPECT_EQ(lines[1], "[ZZ]ZZ[Outer]: " + std::string(200, 'x'));
    EXPECT_EQ(lines[2], "[ZZ]ZZ[Outer]: after");
}
