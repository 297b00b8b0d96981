/*
 * Checks the command line of the binary: what the information options print, how a bad value is
 * refused, and that a plain headless run ends cleanly. Each test looks only at the exit code and
 * the two output streams.
 */
#include "support/Process.h"

#include <gtest/gtest.h>

using namespace Quillfen::Test;

TEST(Cli, VersionAndHelpPrintAndExitZero) {
    auto version = RunQuillfen({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "quillfen " QUILLFEN_VERSION "\n");
    EXPECT_TRUE(version.err.empty()) << version.err;
    for (const char* option : {"--help", "-h"}) {
        // Help must win even when another option comes before it.
        auto help = RunQuillfen({"--headless", option});
        EXPECT_EQ(help.exitCode, 0) << option;
        EXPECT_TRUE(help.err.empty()) << help.err;
        // Searching back from position 0 can match only there, so this tests how the text begins.
        EXPECT_EQ(help.out.rfind("Usage: quillfen ", 0), 0u) << help.out;
        for (const char* line : {"--headless", "--script FILE|-", "\n  -h, --help ", "\n  --version "})
            EXPECT_NE(help.out.find(line), std::string::npos) << line;
    }
}

TEST(Cli, ABadOptionExitsTwoNamingIt) {
    // The option is known but its value is not a number.
    auto run = RunQuillfen({"--headless", "--frames", "ten"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--frames"), std::string::npos) << run.err;
}

TEST(Cli, HeadlessFramesRunAndExitZero) {
    TempDir data;
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--frames", "120", "--now", "2026-12-23T10:00:00"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}
