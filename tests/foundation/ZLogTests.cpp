/*
 * Calls ZLog at three severities and reads the lines back from the fixture's log, pinning the
 * exact text: [ZZ], the tag, a colon, a space and the message.
 */
#include "foundation/ZLog.h"
#include "support/QuillfenTest.h"

using namespace Quillfen;
using Engine::LogSeverity;

namespace {
class ZLogTest : public Test::QuillfenTest {};
} // namespace

TEST_F(ZLogTest, EachSeverityWritesThePrefixTheTagAColonAndTheMessage) {
    ZLog::D("ZZ[SettingManager]", "SaveData");
    ZLog::W("ZZ[PowerManager]", "low");
    ZLog::E("ZZ[StorageManager]", "SaveInLocalFile; userId==null");
    // An assert, so that a wrong count ends the test before the indexing below; D is expected to
    // arrive as Info.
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
    // The space after the colon stays even when the message is empty.
    EXPECT_EQ(log.Lines()[0].text, "[ZZ]Main: ");
}

TEST_F(ZLogTest, RepeatedIdenticalCallsEachWriteTheirOwnLine) {
    for (int i = 0; i < 3; ++i) ZLog::D("ZZ[AudioManager]", "Play");
    EXPECT_EQ(log.Count("[ZZ]ZZ[AudioManager]: Play"), 3u);
}
