// The installed game: `cmake --install` of this build into a temporary prefix, the files a desktop
// reads from there, and the .deb that CPack makes of the same files.
#include "support/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

// Runs the install and packaging steps of the finished build and checks what they produce from
// outside, by running programs and reading files. The install tests go through one helper that
// installs into a temporary folder and renames the prefix before anything is read or started. The
// runs then boot the copy headless with a scripted stdin and judge it by exit code, screen dump
// and log. The package test makes its own .deb and reads its metadata and file list with the
// packaging tool.
const std::string kAppId = "org.quillfen.Quillfen";

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Compares whole path components, so /a/build2 does not count as inside /a/build, while a folder
// counts as inside itself. Both sides are made canonical first, so a symlink or ".." cannot hide
// the relation.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path p = fs::weakly_canonical(path), f = fs::weakly_canonical(folder);
    return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

// Installs this build under dir, then moves the prefix: the copy can find its files only from
// where its binary now is, and it lies outside the build tree, as a player's copy does.
fs::path InstallAndMove(const TempDir& dir) {
    const fs::path staged = dir.Path() / "staged", moved = dir.Path() / "moved";
    const auto install = RunProcess(QUILLFEN_CMAKE, {"--install", QUILLFEN_BUILD_TREE, "--prefix", staged.string()});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper must
    // return a path. If the install left no staged folder, the rename below throws and the test
    // still fails.
    EXPECT_EQ(install.exitCode, 0) << install.out << install.err;
    fs::rename(staged, moved);
    EXPECT_FALSE(IsInside(moved, QUILLFEN_BUILD_TREE)) << moved;
    return moved;
}

ProcessResult RunToHome(const fs::path& prefix, const TempDir& data) {
    return RunProcess((prefix / "bin" / "quillfen").string(),
                      {"--headless", "--data-dir", data.Str(), "--now", "2026-12-23T10:00:00", "--script", "-"},
                      "frames 600\ndump screens\nquit\n");
}

// The width and height in a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    // The 24 bytes are the 8-byte signature, the first chunk's length and name at 4 bytes each,
    // then width at 16 and height at 20. A file that fails here gives 0 by 0, which matches no
    // icon size asked for.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        int v = 0;
        // Big-endian: the bytes 00 00 01 00 give 256. Without the unsigned cast, a byte of 0x80 or
        // more could be sign-extended and overwrite the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

// The rest of the first line that starts with start ("Name=" of a desktop entry, " Depends: " of a .deb).
std::string LineAfter(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) return line.substr(start.size());
    return {};
}

} // namespace

TEST(Install, AMovedInstallBootsToTheHomeScreenFromItsOwnShareFolder) {
    TempDir dir, data;
    const fs::path prefix = InstallAndMove(dir);
    const auto run = RunToHome(prefix, data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open\n")) << run.out;
    // The added newline lets the pattern also catch an error on the log's very first line.
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nW ")) << run.err;
}

// The source tree is on this machine all the while: a copy that read it would still reach home.
TEST(Install, AnInstalledCopyMissingItsResourcesNeverTurnsToTheSourceTree) {
    // Without this file in the source tree, a copy that fell back to it would fail too, and the
    // cases below would prove nothing.
    ASSERT_TRUE(fs::is_regular_file(fs::path(QUILLFEN_SOURCE_RESOURCES) / "UIs/Home/HomeUI.json"));
    struct Case {
        std::string removed;    // under share/quillfen
        int exitCode;
        std::string logLine;    // {} stands for the copy's share/quillfen
    };
    const Case cases[] = {
        {"", 1, "quillfen stopped: the game's resources are missing: no folder {}\n"},
        {"UIs/Home/HomeUI.json", 0, "resource \"UIs/Home/HomeUI.json\" not found in {}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        TempDir dir, data;
        const fs::path prefix = InstallAndMove(dir);
        const fs::path share = prefix / "share" / "quillfen";
        fs::remove_all(share / c.removed);
        const auto run = RunToHome(prefix, data);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        std::string line = c.logLine;
        line.replace(line.find("{}"), 2, share.string());
        EXPECT_TRUE(Has(run.err, line)) << line << "\n" << run.err;
        EXPECT_FALSE(Has(run.out, "HomeUI")) << run.out;
    }
}

TEST(Install, TheDesktopEntryIconsMetainfoAndManPageAreInPlaceAndValid) {
    TempDir dir;
    const fs::path share = InstallAndMove(dir) / "share";
    const fs::path desktop = share / "applications" / (kAppId + ".desktop");
    const fs::path metainfo = share / "metainfo" / (kAppId + ".metainfo.xml");

    const auto desktopCheck = RunProcess(QUILLFEN_DESKTOP_FILE_VALIDATE, {desktop.string()});
    EXPECT_EQ(desktopCheck.exitCode, 0) << QUILLFEN_DESKTOP_FILE_VALIDATE << "\n" << desktopCheck.out << desktopCheck.err;
    // --no-net keeps the result independent of whether the machine can reach the network.
    const auto metainfoCheck = RunProcess(QUILLFEN_APPSTREAMCLI, {"validate", "--no-net", metainfo.string()});
    EXPECT_EQ(metainfoCheck.exitCode, 0) << QUILLFEN_APPSTREAMCLI << "\n" << metainfoCheck.out << metainfoCheck.err;
    EXPECT_TRUE(Has(ReadFile(metainfo), "<release version=\"" QUILLFEN_VERSION "\"")) << ReadFile(metainfo);

    const std::string entry = ReadFile(desktop);
    EXPECT_EQ(LineAfter(entry, "Name="), "Quillfen");
    EXPECT_FALSE(LineAfter(entry, "Name[zh_CN]=").empty()) << entry;
    // The semicolon put in front lets Game match as the first category too, while a longer name
    // such as LogicGame does not count: "Game;LogicGame;" is searched as ";Game;LogicGame;".
    EXPECT_TRUE(Has(";" + LineAfter(entry, "Categories="), ";Game;")) << entry;
    EXPECT_EQ(LineAfter(entry, "Exec="), "quillfen");
    // SDL names the window's class after the binary; a dock matches the window to this entry by it.
    EXPECT_EQ(LineAfter(entry, "StartupWMClass="), "quillfen");
    // Stops the test on a mismatch, since the icon paths below are built from the same id.
    ASSERT_EQ(LineAfter(entry, "Icon="), kAppId);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(share / "icons" / "hicolor" / folder / "apps" / (kAppId + ".png")), std::make_pair(size, size))
            << folder;
    }
    const auto page = RunProcess("/bin/gzip", {"-dc", (share / "man" / "man6" / "quillfen.6.gz").string()});
    EXPECT_EQ(page.exitCode, 0) << page.err;
    EXPECT_TRUE(Has(page.out, ".TH QUILLFEN 6 \"")) << page.out;
    EXPECT_TRUE(Has(page.out, "\"quillfen " QUILLFEN_VERSION "\"")) << page.out;
    // A player who reads only the page can play: the rules and the keys are on it.
    for (const char* section : {".SH HOW TO PLAY\n", ".SH KEYS\n", ".BR F11 \", \" Alt+Enter\n"})
        EXPECT_TRUE(Has(page.out, section)) << section;
}

TEST(Package, TheDebDependsOnTheRunTimePackagesAndHoldsTheInstall) {
    TempDir dir;
    const auto pack = RunProcess(QUILLFEN_CPACK, {"--config", QUILLFEN_BUILD_TREE "/CPackConfig.cmake", "-G", "DEB",
                                                  "-B", dir.Str()});
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().extension() == ".deb") deb = entry.path();
    // The underscore after the version keeps a longer version with the same beginning from
    // matching. With no .deb found the name is empty, so this fails as well.
    ASSERT_EQ(deb.filename().string().rfind("quillfen_" QUILLFEN_VERSION "_", 0), 0u) << pack.out;

    const auto info = RunProcess(QUILLFEN_DPKG_DEB, {"--info", deb.string()});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const std::string line = LineAfter(info.out, " Depends: ");
    ASSERT_FALSE(line.empty()) << info.out;
    std::vector<std::string> names;
    std::istringstream items(line);
    for (std::string item; std::getline(items, item, ',');) {
        const std::size_t start = item.find_first_not_of(' ');
        // Cuts at the first space or bracket after the name: " libcurl4 (>= 7)" gives "libcurl4".
        // With neither present, the length is clamped to the rest of the item.
        names.push_back(item.substr(start, item.find_first_of(" (", start) - start));
    }
    std::vector<std::string> needed{"fonts-wqy-microhei", "fonts-dejavu-core", "libcurl4"};
    // An ordinary if, so the macro needs a value in builds without a window too; those are not
    // required to list the SDL packages.
    if (QUILLFEN_WINDOW_BUILD)
        needed.insert(needed.end(), {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0"});
    for (const std::string& runtime : needed)
        EXPECT_EQ(std::count(names.begin(), names.end(), runtime), 1) << runtime << " in " << line;
    for (const std::string& name : names) {
        EXPECT_FALSE(name.ends_with("-dev")) << name;
        for (const char* tool : {"cmake", "ninja-build", "g++", "gcc", "pkg-config", "librsvg2-bin"})
            EXPECT_NE(name, tool);
    }

    const auto contents = RunProcess(QUILLFEN_DPKG_DEB, {"--contents", deb.string()});
    for (const std::string& file : std::vector<std::string>{"./usr/bin/quillfen", "./usr/share/quillfen/UIRoot.json",
                                   "./usr/share/applications/" + kAppId + ".desktop",
                                   "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
                                   "./usr/share/icons/hicolor/48x48/apps/" + kAppId + ".png",
                                   "./usr/share/man/man6/quillfen.6.gz"})
        EXPECT_TRUE(Has(contents.out, " " + file + "\n")) << file;
}
