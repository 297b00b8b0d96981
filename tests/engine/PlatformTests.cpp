/*
 * Checks where saved data goes, when posted tasks run and which picture bytes are accepted. The
 * data folder depends on a command line value, XDG_DATA_HOME and HOME, so ScopedEnv sets the two
 * variables for one case and then puts them back. Tasks given to MainThread::Post wait for the
 * start of a frame, ahead of its input phase. The pictures are bare headers built by hand, enough
 * for their size to be read.
 */
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Picture.h"
#include "engine/Platform.h"
#include "support/QuillfenTest.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Quillfen::Engine;

namespace {

// Sets or clears an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string, since a later setenv may change or free what getenv points at.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Borrowed and read again in the destructor, so the name must outlive this object, as a
    // literal does.
    const char* _name;
    // Empty when the variable was not set, which is not the same as set to an empty string.
    std::optional<std::string> _old;
};

struct DataFolderCase {
    // Also becomes part of the test's name, where GoogleTest takes no spaces.
    const char* name;
    std::optional<std::string> dataDir;
    const char* xdg;
    const char* home;
    std::string expected;
};

void PrintTo(const DataFolderCase& c, std::ostream* os) { *os << c.name; }

class DataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

class MainThreadTest : public Quillfen::Test::QuillfenTest {};

// The explicit lengths keep the zero bytes, at which a plain literal would end. Width and height
// are written high byte first, so 64 becomes 0, 0, 0, 0x40. The whole is 16 + 8 + 5 + 4 = 33
// bytes, with the height in bytes 20 to 23.
std::string PngHeader(unsigned width, unsigned height) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return b;
}

} // namespace

TEST_P(DataFolderTest, FollowsTheCommandLineThenXdgThenHome) {
    const DataFolderCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Platform::ResolvePersistentDataPath(c.dataDir).string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderTest,
    ::testing::Values(DataFolderCase{"CommandLine", "/srv/q", "/x", "/home/p", "/srv/q"},
                      DataFolderCase{"Xdg", std::nullopt, "/x/data", "/home/p", "/x/data/quillfen"},
                      DataFolderCase{"RelativeXdgIsIgnored", std::nullopt, "rel", "/home/p",
                                     "/home/p/.local/share/quillfen"},
                      DataFolderCase{"Home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/quillfen"},
                      DataFolderCase{"EmptyCommandLine", std::string(), nullptr, "/home/p",
                                     "/home/p/.local/share/quillfen"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlatformTest, EachResetGivesAFreshEmptyFolder) {
    Platform::ResetForTest();
    const auto first = Platform::PersistentDataPath();
    // Gives the old folder some content, so the last check shows that a reset removes a folder
    // that is not empty.
    std::filesystem::create_directories(first / "Save");
    Platform::ResetForTest();
    EXPECT_NE(Platform::PersistentDataPath(), first);
    EXPECT_TRUE(std::filesystem::is_empty(Platform::PersistentDataPath()));
    EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(MainThreadTest, TasksPostedFromOtherThreadsRunAtTheStartOfTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] { MainThread::Post([&] { order.push_back(1); }); });
    // After the join the task is surely queued, and the empty order below shows that the worker
    // did not run it itself.
    worker.join();
    Engine::Instance().SetInputPhase([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadTest, ATaskPostedByATaskWaitsForTheNextFrameAndAThrowIsContained) {
    int ran = 0;
    // Queued first, so ran reaching 1 in the end also shows that a throw does not stop the tasks
    // behind it.
    MainThread::Post([&] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { MainThread::Post([&] { ++ran; }); });
    Frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "boom"));
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST(PictureTest, KnownFormatsAreMeasuredAndOtherBytesRefused) {
    auto png = Picture::Decode(PngHeader(64, 48));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->ImageFormat(), Picture::Format::Png);
    EXPECT_EQ(png->Width(), 64);
    EXPECT_EQ(png->Height(), 48);

    // The low byte comes first here: 0x20 0x00 is a width of 32.
    const std::string gif = std::string("GIF89a") + std::string("\x20\x00\x10\x00", 4) + std::string(8, '\0');
    ASSERT_TRUE(Picture::Decode(gif));
    EXPECT_EQ(Picture::Decode(gif)->Width(), 32);

    // The height stands before the width, high byte first: 0x00 0x20 is 32 and 0x00 0x30 is 48.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x00\x20\x00\x30\x01", 18);
    ASSERT_TRUE(Picture::Decode(jpeg));
    EXPECT_EQ(Picture::Decode(jpeg)->Width(), 48);
    EXPECT_EQ(Picture::Decode(jpeg)->Height(), 32);

    // A known format is not enough: a width of 0 or 100000 is refused, and so is a header cut at
    // 20 bytes, just before its height.
    for (const std::string& bad : {std::string("<html>not found</html>"), std::string(), PngHeader(0, 10),
                                   PngHeader(100000, 10), PngHeader(64, 48).substr(0, 20),
                                   std::string("\xFF\xD8\xFF\xD9", 4)})
        EXPECT_FALSE(Picture::Decode(bad)) << bad.size();
}
