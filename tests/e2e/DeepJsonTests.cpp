// JSON nested thousands of levels deep, from every outside source the binary reads: refused with a
// line naming where it came from, and the game goes on to its home screen.
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

const std::string kDeep = std::string(50'000, '[') + std::string(50'000, ']');

struct Source {
    const char* name;
    const char* file;      // written under the data folder before the run, or "" for none
    std::string fileText;
    std::string script;    // after the boot
    const char* host;
    const char* logged;    // the line that names the source
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.name; }

class DeepJsonTest : public ::testing::TestWithParam<Source> {};

TEST_P(DeepJsonTest, IsRefusedNamingItsSourceAndTheGameGoesOn) {
    const Source& s = GetParam();
    TempDir data;
    if (*s.file) WriteFile(data.Path() / s.file, s.fileText);
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", s.host, "--script", "-"},
                           "frames 300\n" + s.script + "frames 5\ndump screens\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);
    EXPECT_NE(run.err.find(s.logged), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_NE(run.err.find("nested deeper than 256 levels"), std::string::npos) << run.err.substr(0, 4000);
    EXPECT_NE(run.out.find("screen HomeUI 10 open"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DeepJsonTest,
    ::testing::Values(
        Source{"HostReply", "", "", "reply OnRequestUserInfo {\"type\":" + kDeep + "}\n", "none",
               "OnRequestUserInfo; the reply is not JSON"},
        Source{"CloudCopy", "", "", "reply OnLoadUserData {\"type\":20005,\"msg\":{\"Setting\":\"" + kDeep + "\"}}\n",
               "none", "Load Setting"},
        Source{"RecordFile", "Save/user1/Setting", "{\"IsMusicOn\":" + kDeep + "}", "", "none", "Load Setting"},
        Source{"LocalHostFile", "host-local.json", "{\"cloud\":" + kDeep + "}", "", "local", "host-local.json is unreadable"},
        Source{"LocalHostFileOfAnEarlierCopy", "host-sim.json", "{\"cloud\":" + kDeep + "}", "", "sim",
               "host-local.json is unreadable"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
