// The habits of a desktop game through the real binary: Esc on home and the settings' quit button
// ask before the game ends, the music and sound levels move by keys and stay, F11 and Alt+Return
// keep the full screen in the settings, and the power dialog shows the power there is now.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr const char* kNow = "2026-12-24T10:00:00";
const std::string kDialog = "UI Canvas/Layer2/SettingUI/Panel/";

ProcessResult RunHome(const TempDir& data, const std::string& script) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", kNow, "--script", "-"}, "frames 300\n" + script);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

Json Setting(const TempDir& data) { return Json::parse(ReadFile(data.Path() / "Save" / "user1" / "Setting")); }

std::string Keys(const std::string& name, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "key " + name + "\n";
    return s;
}

// The x of a node's rectangle in a `dump node` answer.
double NodeX(const std::string& out, const std::string& path) {
    const std::size_t at = out.find("node " + path + " ");
    if (at == std::string::npos) return -1;
    std::istringstream line(out.substr(at + path.size() + 6));
    std::string active;
    double x = -1;
    line >> active >> x;
    return x;
}

} // namespace

TEST(DesktopHabits, EscOnHomeAsksWhetherToQuitASecondEscStaysAndItsYesQuitsWithTheRecordsSaved) {
    TempDir data;
    // The focus starts on the yes: Esc, Tab, Return quits from the keyboard.
    auto run = RunHome(data, "key Escape\nframes 5\ndump screens\nkey Escape\nframes 5\ndump screens\n"
                             "key Escape\nframes 5\nkey Tab\nkey Return\nframes 5\ndump screens\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.out, "screen HomeUI 10 open"), 2u) << "the run ends at the yes: " << run.out;
    EXPECT_EQ(Count(run.out, "screen QuitConfirmUI 30 open"), 1u) << "the second Esc closed it: " << run.out;
    EXPECT_TRUE(Has(run.err, "the player quits")) << run.err;
    // Quitting saves on the way out, as any end of the run does.
    EXPECT_EQ(Json::parse(ReadFile(data.Path() / "Save" / "user1" / "TimerStorageData"))["LoginCount"], 1);
}

TEST(DesktopHabits, TheSettingsQuitButtonAsksFirstAndItsNoGoesBackToTheDialog) {
    TempDir data;
    auto run = RunHome(data, "press HomeUI 1\nframes 10\npress SettingUI 203\nframes 5\ndump screens\n"
                             "press QuitConfirmUI 0\nframes 5\ndump screens\npress SettingUI 203\nframes 5\n"
                             "press QuitConfirmUI 1\nframes 5\ndump screens\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.out, "screen QuitConfirmUI 30 open"), 1u) << run.out;
    EXPECT_EQ(Count(run.out, "screen SettingUI 13 open"), 2u) << "no third dump after the quit: " << run.out;
}

TEST(DesktopHabits, TheLevelSlidersMoveByLeftAndRightAreStoredAndShownAgainAfterARestart) {
    TempDir data;
    // The focus goes round the dialog in template order: close, music switch, music level, sound
    // switch, sound level.
    auto first = RunHome(data, "press HomeUI 1\nframes 10\n" + Keys("Tab", 3) + Keys("Left", 3) + Keys("Tab", 2) +
                                   Keys("Left", 12) + "key Right\nkey Down\nkey Left\nframes 2\ndump store\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Setting(data)["MusicVolume"], 70) << first.out;
    EXPECT_EQ(Setting(data)["SoundVolume"], 10) << "Down leaves the slider, and Left then moves the focus";
    EXPECT_EQ(Setting(data)["IsMusicOn"], true) << "a level does not touch its switch";

    auto second = RunHome(data, "press HomeUI 1\nframes 10\ndump node " + kDialog + "MusicVolumeRow/_musicVolumeSlider\n"
                                "dump node " + kDialog + "MusicVolumeRow/_musicVolumeSlider/Knob\n"
                                "dump node " + kDialog + "SoundVolumeRow/_soundVolumeSlider\n"
                                "dump node " + kDialog + "SoundVolumeRow/_soundVolumeSlider/Knob\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto knobAt = [&](const std::string& row, const std::string& slider) {
        const std::string path = kDialog + row + "/" + slider;
        const double track = NodeX(second.out, path), knob = NodeX(second.out, path + "/Knob");
        return (knob + 24 - track) / 290;   // the knob's centre along the 290 units of the track
    };
    EXPECT_NEAR(knobAt("MusicVolumeRow", "_musicVolumeSlider"), 0.7, 0.01) << second.out;
    EXPECT_NEAR(knobAt("SoundVolumeRow", "_soundVolumeSlider"), 0.1, 0.01) << second.out;
}

TEST(DesktopHabits, F11AndAltReturnKeepTheFullScreenInTheSettingsAcrossARestart) {
    TempDir data;
    auto first = RunHome(data, "key F11\nframes 2\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Setting(data)["Fullscreen"], true);
    auto second = RunHome(data, "frames 2\nkey Alt+Return\nframes 2\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(Setting(data)["Fullscreen"], false);
}

TEST(DesktopHabits, ARecordWithABadLevelKeepsItsOtherSettings) {
    TempDir data;
    WriteFile(data.Path() / "Save" / "user1" / "Setting",
              R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"MusicVolume":"loud",)"
              R"("SoundVolume":400,"Fullscreen":true})");
    auto run = RunHome(data, "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "key \"MusicVolume\" must be a whole number")) << run.err;
    EXPECT_TRUE(Has(run.err, "key \"SoundVolume\" is 400, not from 0 to 100")) << run.err;
    const Json setting = Setting(data);
    EXPECT_EQ(setting["MusicVolume"], 100);
    EXPECT_EQ(setting["SoundVolume"], 100);
    EXPECT_EQ(setting["IsMusicOn"], false);
    EXPECT_EQ(setting["TextSize"], 1);
    EXPECT_EQ(setting["Fullscreen"], true);
    EXPECT_FALSE(fs::exists(data.Path() / "Save" / "user1" / "Setting.unreadable-1"));
}
