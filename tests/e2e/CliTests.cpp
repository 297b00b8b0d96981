#include "support/Process.h"

#include <gtest/gtest.h>

using namespace Quillfen::Test;

TEST(Cli, VersionAndHelpPrintAndExitZero) {
    auto version = RunQuillfen({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("quillfen ", 0), 0u) << version.out;
    auto help = RunQuillfen({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("--script FILE|-"), std::string::npos);
}

TEST(Cli, ABadOptionExitsTwoNamingIt) {
    auto run = RunQuillfen({"--headless", "--frames", "ten"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--frames"), std::string::npos) << run.err;
}

TEST(Cli, HeadlessFramesRunAndExitZero) {
    TempDir data;
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--frames", "120", "--now", "2026-12-23T10:00:00"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}
