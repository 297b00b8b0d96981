// Which copy of a record the store holds, from texts alone: this device's files, the cloud copy,
// the keys the host has not acknowledged and files that turn out unreadable; no file is touched.
#include "storage/RecordSync.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Quillfen {
namespace {

using Texts = RecordSync::Texts;

const std::vector<std::string> Keys = {"Power", "Setting", "Question"};

// One run of the store on a device, driven as StorageHelper drives it: the device's files are a
// map that every write that succeeds changes.
struct Device {
    RecordSync sync{Keys};
    Texts device;                         // what the files hold; a key absent has none (or it was set aside)
    std::optional<std::string> user = "user1";

    void Open(std::optional<std::set<std::string>> list) { Feed(sync.OpenFolder(std::move(list))); }
    void Feed(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            if (const auto file = device.find(key); file != device.end()) sync.TakeDeviceText(key, file->second);
    }
    void Save(const std::string& key, const std::string& text, bool reachesDisk = true) {
        sync.Put(key, text);
        sync.CountSave(key);
        sync.MarkForWrite(key);
        if (reachesDisk) device[key] = text;
        sync.RecordWritten(key, reachesDisk);
    }
    void Upload() { sync.Sent(sync.Ticket(user), true); }
    void Answer(bool acknowledged) { sync.Answered(acknowledged, user); }
    void Download(Texts cloud) { Feed(sync.TakeCloud(std::move(cloud), true)); }
};

struct MergeCase {
    const char* name;
    Texts device;                              // this device's files when the run starts
    std::optional<std::set<std::string>> list; // its list of unacknowledged keys; nothing: unreadable
    std::function<void(Device&)> before;          // the run up to the download
    Texts cloud;                               // the download
    Texts cache;                               // what the store holds then
    std::set<std::string> fromDevice;          // which of those are this device's files unchanged
    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
};

void Nothing(Device&) {}

class RecordSyncMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(RecordSyncMergeTest, TakesTheCloudCopyExceptWhereThisDeviceHoldsWhatTheHostHasNotAcknowledged) {
    const MergeCase& c = GetParam();
    Device run;
    run.device = c.device;
    run.Open(c.list);
    c.before(run);
    run.Download(c.cloud);

    EXPECT_EQ(run.sync.Cache(), c.cache);
    std::set<std::string> fromDevice;
    for (const auto& [key, text] : run.sync.Cache())
        if (run.sync.Find(key)->origin == RecordSync::Origin::Device) fromDevice.insert(key);
    EXPECT_EQ(fromDevice, c.fromDevice);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSyncMergeTest,
    ::testing::Values(
        MergeCase{"CloudNewerOverAnAcknowledgedFile", {{"Power", "p5"}}, std::set<std::string>{}, Nothing,
                  {{"Power", "p9"}}, {{"Power", "p9"}}, {}},
        MergeCase{"DeviceUnacknowledgedFromAnEarlierRun", {{"Power", "p5"}}, std::set<std::string>{"Power"}, Nothing,
                  {{"Power", "p9"}}, {{"Power", "p5"}}, {"Power"}},
        MergeCase{"AnUnreadableListCountsEveryKeyUnacknowledged", {{"Power", "p5"}, {"Setting", "s1"}}, std::nullopt,
                  Nothing, {{"Power", "p9"}, {"Setting", "s2"}}, {{"Power", "p5"}, {"Setting", "s1"}},
                  {"Power", "Setting"}},
        MergeCase{"MissingInTheCloudTakenFromTheDevice", {{"Power", "p5"}}, std::set<std::string>{}, Nothing,
                  {{"Setting", "s2"}}, {{"Power", "p5"}, {"Setting", "s2"}}, {"Power"}},
        MergeCase{"MissingOnTheDeviceTakenFromTheCloud", {}, std::set<std::string>{}, Nothing,
                  {{"Power", "p9"}}, {{"Power", "p9"}}, {}},
        MergeCase{"MissingOnBothSidesStaysMissing", {}, std::set<std::string>{"Question"}, Nothing, {}, {}, {}},
        // Its file was set aside unread (or cannot be read): there is no device text to take.
        MergeCase{"AnUnacknowledgedFileSetAsideLeavesTheCloudsText", {}, std::set<std::string>{"Power"},
                  Nothing, {{"Power", "p9"}}, {{"Power", "p9"}}, {}},
        MergeCase{"ASaveOfThisRunBeforeItsFirstDownloadGivesWay", {}, std::set<std::string>{},
                  [](Device& r) { r.Save("Power", "p1"); }, {{"Power", "p9"}}, {{"Power", "p9"}}, {}},
        MergeCase{"ASaveSinceAnEarlierDownloadKeepsTheDevicesFile", {}, std::set<std::string>{},
                  [](Device& r) {
                      r.Download({{"Power", "p8"}});
                      r.Save("Power", "p7");
                  },
                  {{"Power", "p9"}}, {{"Power", "p7"}}, {"Power"}},
        MergeCase{"AnAcknowledgedUploadLetsTheCloudWin", {{"Power", "p5"}}, std::set<std::string>{"Power"},
                  [](Device& r) {
                      r.Upload();
                      r.Answer(true);
                  },
                  {{"Power", "p9"}}, {{"Power", "p9"}}, {}},
        MergeCase{"ARefusedUploadKeepsTheDevicesFile", {{"Power", "p5"}}, std::set<std::string>{"Power"},
                  [](Device& r) {
                      r.Upload();
                      r.Answer(false);
                  },
                  {{"Power", "p9"}}, {{"Power", "p5"}}, {"Power"}},
        MergeCase{"AnAcknowledgmentOfAnOlderSaveKeepsTheNewerFile", {{"Power", "p5"}}, std::set<std::string>{"Power"},
                  [](Device& r) {
                      r.Download({});
                      r.Upload();
                      r.Save("Power", "p6");
                      r.Answer(true);
                  },
                  {{"Power", "p9"}}, {{"Power", "p6"}}, {"Power"}},
        MergeCase{"AWriteThatFailedTakesItsMarkBackAndTheCloudWins", {{"Power", "p5"}}, std::set<std::string>{},
                  [](Device& r) {
                      r.Download({});
                      r.Save("Power", "p6", false);
                  },
                  {{"Power", "p9"}}, {{"Power", "p9"}}, {}}),
    [](const ::testing::TestParamInfo<MergeCase>& test) { return std::string(test.param.name); });

// Rule 5: a text that turns out to be no record leaves the cache, and what was behind it comes back.
struct FallbackCase {
    const char* name;
    RecordSync::Origin origin;
    bool withFolder;
    RecordSync::Fallback fallback;
    std::optional<std::string> then;   // the store's text of "Power" afterwards
    friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
};

class RecordSyncFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

// This device's unacknowledged "p5" beat the cloud's "p9" at the download.
TEST_P(RecordSyncFallbackTest, AnUnreadableTextGivesWayToTheOtherSide) {
    const FallbackCase& c = GetParam();
    Device run;
    run.device = {{"Power", "p5"}};
    run.Open(std::set<std::string>{"Power"});
    run.Download({{"Power", "p9"}});
    ASSERT_EQ(run.sync.Find("Power")->origin, RecordSync::Origin::Device);

    EXPECT_EQ(run.sync.Unreadable("Power", c.origin, c.withFolder), c.fallback);
    const std::optional<RecordSync::Cached> now = run.sync.Find("Power");
    EXPECT_EQ(now ? std::optional<std::string>(now->text) : std::nullopt, c.then);
    if (now) {
        EXPECT_EQ(now->origin, RecordSync::Origin::Cache);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordSyncFallbackTest,
    ::testing::Values(
        FallbackCase{"TheDevicesFileIsSetAsideAndTheCloudsTextComesBack", RecordSync::Origin::Device, true,
                     RecordSync::Fallback::SetAsideDeviceFile, "p9"},
        FallbackCase{"ACachedTextGivesWayToTheDevicesFile", RecordSync::Origin::Cache, true,
                     RecordSync::Fallback::ReadDeviceFile, std::nullopt},
        FallbackCase{"WithoutAFolderNothingTakesItsPlace", RecordSync::Origin::Device, false,
                     RecordSync::Fallback::None, std::nullopt}),
    [](const ::testing::TestParamInfo<FallbackCase>& test) { return std::string(test.param.name); });

TEST(RecordSyncTest, TheCloudsTextBehindADeviceFileComesBackOnlyOnce) {
    Device run;
    run.device = {{"Power", "p5"}};
    run.Open(std::set<std::string>{"Power"});
    run.Download({{"Power", "p9"}});
    run.sync.Unreadable("Power", RecordSync::Origin::Device, true);
    // A second bad device text (the file read again) has no cloud text left behind it.
    run.sync.TakeDeviceText("Power", "p5");
    EXPECT_EQ(run.sync.Unreadable("Power", RecordSync::Origin::Device, true), RecordSync::Fallback::SetAsideDeviceFile);
    EXPECT_FALSE(run.sync.Find("Power"));
}

TEST(RecordSyncTest, AFileThatCannotBeReadIsNeverWrittenAgainAndStaysUnacknowledged) {
    Device run;
    run.Open(std::set<std::string>{});
    EXPECT_TRUE(run.sync.MarkUnreadable("Power"));
    EXPECT_FALSE(run.sync.MarkUnreadable("Power"));
    // A save of it is only marked (StorageHelper queues no write of it).
    run.sync.Put("Power", "p6");
    run.sync.CountSave("Power");
    EXPECT_TRUE(run.sync.MarkUnacknowledged("Power"));
    EXPECT_TRUE(run.sync.Behind().empty());
    EXPECT_FALSE(run.sync.AllOnDisk());
    EXPECT_EQ(run.sync.Unacknowledged(), std::set<std::string>{"Power"});
    // Nor does an upload count it as carried: no answer acknowledges it.
    run.Upload();
    run.Answer(true);
    EXPECT_EQ(run.sync.Unacknowledged(), std::set<std::string>{"Power"});
}

TEST(RecordSyncTest, AWriteThatFailedIsWrittenAgainUntilOneReachesTheDisk) {
    Device run;
    run.Open(std::set<std::string>{});
    run.Save("Power", "p6", false);
    EXPECT_EQ(run.sync.Behind(), std::vector<std::string>{"Power"});
    EXPECT_FALSE(run.sync.AllOnDisk());
    run.Save("Power", "p7");
    EXPECT_TRUE(run.sync.Behind().empty());
    EXPECT_TRUE(run.sync.AllOnDisk());
}

TEST(RecordSyncTest, APlayerChangeHoldsTheNewPlayersFilesOnlyAndTheOldUploadAcknowledgesNothingOfThem) {
    Device run;
    run.device = {{"Power", "a5"}};
    run.Open(std::set<std::string>{});
    run.Download({{"Setting", "a-setting"}});
    run.Save("Power", "a6");
    run.Upload();   // of user1, carrying his first save of "Power"; still unanswered

    run.sync.PlayerChanged();
    run.user = "user2";
    EXPECT_TRUE(run.sync.Cache().empty());
    EXPECT_TRUE(run.sync.Unacknowledged().empty());
    run.device = {{"Power", "b5"}, {"Question", "b-question"}};
    run.Open(std::set<std::string>{"Power"});
    EXPECT_EQ(run.sync.Cache(), (Texts{{"Power", "b5"}, {"Question", "b-question"}}));

    run.Answer(true);   // user1's upload
    EXPECT_EQ(run.sync.Unacknowledged(), std::set<std::string>{"Power"});
    // His first download is still to come: a save of his before it gives way, as on a new device.
    run.Save("Setting", "b-setting");
    run.Download({{"Power", "b9"}, {"Setting", "b-cloud"}, {"Question", "b-cloud"}});
    EXPECT_EQ(run.sync.Cache(), (Texts{{"Power", "b5"}, {"Setting", "b-cloud"}, {"Question", "b-cloud"}}));
}

TEST(RecordSyncTest, AnAnswerWithNoUploadWaitingIsIgnoredAndForgottenUploadsSkipTheirAnswers) {
    Device run;
    run.Open(std::set<std::string>{"Power"});
    EXPECT_TRUE(run.sync.Answered(true, run.user).noneWaiting);

    for (std::size_t i = 0; i <= RecordSync::MaxUploadsInFlight; ++i) run.Upload();
    // The first upload was forgotten: the first answer is its own and acknowledges nothing.
    EXPECT_FALSE(run.sync.Answered(true, run.user).listChanged);
    EXPECT_TRUE(run.sync.Answered(true, run.user).listChanged);
    EXPECT_TRUE(run.sync.Unacknowledged().empty());
}

} // namespace
} // namespace Quillfen
