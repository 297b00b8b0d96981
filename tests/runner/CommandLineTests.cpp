/*
 * Checks CommandLine::Parse, which takes the arguments as a list and gives back either options or
 * an error text. Good lists are compared field by field, the choice of host is tried with and
 * without --headless, and a table of bad lists must each leave the options empty and name the
 * culprit in the error.
 */
#include "runner/CommandLine.h"

#include <gtest/gtest.h>

using Quillfen::Runner::CommandLine;

namespace {

struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

// Writes the arguments in a row, so a failed case reads like the command line it describes.
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const auto& a : c.args) *os << a << ' ';
}

class BadOptions : public ::testing::TestWithParam<BadCase> {};

} // namespace

TEST(CommandLine, ReadsEveryOption) {
    auto parsed = CommandLine::Parse({"--headless", "--data-dir", "/tmp/d", "--resources", "/tmp/r", "--seed", "42",
                                      "--now", "2026-12-23T09:30:00", "--dt", "0.5", "--frames", "600", "--script", "-",
                                      "--host", "sim"});
    // This has to be fatal: the next line dereferences options, which a refused list leaves empty.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourcesDir, "/tmp/r");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.now, "2026-12-23T09:30:00");
    EXPECT_FLOAT_EQ(o.dt, 0.5f);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.host, "local") << "sim is the old name of the local host";
}

TEST(CommandLine, DefaultsAreAWindowWithTheLocalHostAtSixtyFrames) {
    auto parsed = CommandLine::Parse({});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_EQ(parsed.options->host, "local");
    EXPECT_FLOAT_EQ(parsed.options->dt, 1.0f / 60);
    // Empty and not 0, because 0 is itself a count that --frames accepts.
    EXPECT_FALSE(parsed.options->frames);
}

struct HostCase {
    std::vector<std::string> args;
    std::string host;
};

TEST(CommandLine, TheHostIsLocalInAWindowAndNoneHeadlessUnlessNamed) {
    // A named host wins whichever side of --headless it is on, so a later --headless must not
    // overwrite it: {"--host", "local", "--headless"} still gives local.
    for (const HostCase& c : {HostCase{{}, "local"}, HostCase{{"--headless"}, "none"},
                              HostCase{{"--host", "none"}, "none"}, HostCase{{"--host", "sim"}, "local"},
                              HostCase{{"--headless", "--host", "local"}, "local"},
                              HostCase{{"--host", "local", "--headless"}, "local"},
                              HostCase{{"--headless", "--host", "sim"}, "local"}}) {
        auto parsed = CommandLine::Parse(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        // The loop reports every failure from the same place, so the message has to carry the
        // arguments.
        EXPECT_EQ(parsed.options->host, c.host) << ::testing::PrintToString(c.args);
    }
}

TEST_P(BadOptions, AreRefusedWithAMessageNamingTheOption) {
    auto parsed = CommandLine::Parse(GetParam().args);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

// Several values are well formed and still refused. 2026-02-30 has the right shape but is no day,
// 10000001 is one past the bound, and 9223372036854775807 fits a signed 64-bit integer yet lies
// far above it. The pair 1e-9 and 1.5 shows that --dt is bounded on both sides. The nan case needs
// care in Parse, since every ordered comparison with it is false and a check for "too small or too
// large" lets it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option --bogus"}, BadCase{{"--frames"}, "--frames"},
                      BadCase{{"--frames", "-3"}, "--frames"}, BadCase{{"--frames", "12x"}, "--frames"},
                      BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--dt", "0"}, "--dt"},
                      BadCase{{"--dt", "abc"}, "--dt"}, BadCase{{"--now", "2026-02-30T10:00:00"}, "--now"},
                      BadCase{{"--now", "2026-12-23 10:00:00"}, "--now"}, BadCase{{"--host", "android"}, "--host needs none, local or sim"},
                      BadCase{{"--host"}, "--host"},
                      BadCase{{"--data-dir"}, "--data-dir"},
                      BadCase{{"--frames", "10000001"}, "--frames needs a count from 0 to 10000000"},
                      BadCase{{"--frames", "9223372036854775807"}, "--frames"}, BadCase{{"--dt", "1e-9"}, "--dt"},
                      BadCase{{"--dt", "nan"}, "--dt"}, BadCase{{"--dt", "inf"}, "--dt"}, BadCase{{"--dt", "1.5"}, "--dt"}));
