/*
 * Boots the whole application from its start scene and steps it frame by frame to the home screen,
 * judging it by the captured log and by which screens are open. Each test wires the settings into
 * GameApp, then starts it, and steps frames until a condition on the UI holds. The order of boot
 * steps is read from the positions of their log lines, or from the frame in which a change is
 * first seen. Tests that must hold the login screen in place attach a host that never replies.
 */
#include "app/GameApp.h"
#include "app/LoginUI.h"
#include "app/Main.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/SceneObject.h"
#include "foundation/TimerManager.h"
#include "host/IHostTransport.h"
#include "host/KoSdkMgr.h"
#include "support/QuillfenTest.h"
#include "ui/UIHelper.h"

#include <functional>

using namespace Quillfen;

namespace {

// A host that takes every request and never answers.
class SilentHost : public IHostTransport {
public:
    // The request is dropped and no reply is ever made, so whatever waits for an answer keeps
    // waiting.
    void Send(int, const std::string&) override {}
};

class Boot : public Test::QuillfenTest {
protected:
    // Each test calls this before GameApp::Start, so the data folder is set by the time the boot
    // begins.
    void Wire() {
        GameAppSettings settings;
        settings.dataDir = Engine::Platform::PersistentDataPath().string();
        GameApp::Wire(settings);
    }

    // Steps frames until done() holds; the frame count, or -1 after max frames.
    int FramesUntil(const std::function<bool()>& done, int max = 600, float dt = 1.0f / 60) {
        // The frame is stepped before done() is asked, so success is at least 1 and a caller can
        // test for it with a plain "> 0". The defaults allow 600 frames of 1/60 s, which is ten
        // seconds of game time.
        for (int i = 1; i <= max; ++i) {
            Frames(1, dt);
            if (done()) return i;
        }
        return -1;
    }

    // Both halves are needed: the home screen may already be open while the login screen still
    // exists, and the boot counts as finished once the login screen is gone too.
    static bool AtHome() { return UIHelper::IsUIOpen(UINameCode::HomeUI) && !UIHelper::GetUI(UINameCode::LoginUI); }

    // Gives the first line that holds the fragment anywhere in it, so a short one can match early:
    // "LoadGame" is also found in "StartLoadGame".
    std::size_t LineIndex(std::string_view fragment) const {
        const auto& lines = log.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return i;
        // A missing fragment sorts after every real line. On the left of EXPECT_LT it makes the
        // check fail, but on the right it would let it pass, so a fragment used there needs a
        // check of its own.
        return lines.size();
    }
};

} // namespace

TEST_F(Boot, TheStartSceneBootsThroughTheLoginScreenToHome) {
    Wire();
    GameApp::Start();
    ASSERT_GT(FramesUntil(AtHome), 0) << log.Dump();

    for (const char* line : {"[ZZ]LoginUI: OnUIStart", "[ZZ]LoginUI: StartLoadGame", "[ZZ]LoginUI: LoadGame"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Dump();
    // The requests go out first, then settings and timers, the login report, tables, music, home.
    EXPECT_LT(LineIndex("LoadGame"), LineIndex("type=20002"));
    EXPECT_LT(LineIndex("type=20002"), LineIndex("LoadUserData"));
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 1);
    EXPECT_LT(LineIndex("LoadUserData"), LineIndex("eventId=Login"));
    // The comparison above would also hold if this event were absent, so its presence is checked
    // by itself.
    EXPECT_TRUE(log.Contains("eventId=Login")) << log.Dump();
    // An index below the line count means that the line was found.
    EXPECT_LT(LineIndex("type=20003"), log.Lines().size()) << "the new-user popup request\n" << log.Dump();
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::LoadingMaskUI));
    EXPECT_NE(Main::Instance(), nullptr);
    EXPECT_TRUE(Main::Instance()->Object().SurvivesSceneLoad());
}

TEST_F(Boot, WithBothFlagsSetTheLoginWorkHappensInTheFrameTheLoginScreenOpens) {
    Wire();
    GameApp::Start();
    ASSERT_GT(FramesUntil([] { return UIHelper::GetUI(UINameCode::LoginUI) != nullptr; }), 0) << log.Dump();
    // No frame is stepped between finding the login screen and these checks, so the storage data
    // and the login count must be ready in the frame that brought the screen up.
    EXPECT_NO_THROW(TimerManager::StorageData());
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 1);
    EXPECT_TRUE(log.Contains("[ZZ]LoginUI: LoadGame"));
}

TEST_F(Boot, TheHomeScreenIsOpenBeforeTheLoginScreenGoesAndThePopupRequestBeforeThat) {
    Wire();
    GameApp::Start();
    int homeOpenFrame = -1, loginGoneFrame = -1, popupFrame = -1;
    bool loginSeen = false;
    for (int frame = 1; frame <= 600 && loginGoneFrame < 0; ++frame) {
        Frames(1);
        // The "< 0" guards keep the first frame in which each thing was seen; later frames do not
        // overwrite it.
        if (homeOpenFrame < 0 && UIHelper::IsUIOpen(UINameCode::HomeUI)) homeOpenFrame = frame;
        if (popupFrame < 0 && log.Contains("type=20003")) popupFrame = frame;
        // The login screen is absent both before it opens and after it closes. loginSeen tells the
        // two apart, so the early frames are not taken for its end.
        if (UIHelper::GetUI(UINameCode::LoginUI)) loginSeen = true;
        else if (loginSeen) loginGoneFrame = frame;
    }
    ASSERT_GT(loginGoneFrame, 0) << log.Dump();
    EXPECT_LE(homeOpenFrame, loginGoneFrame);
    EXPECT_LE(popupFrame, loginGoneFrame);
    // The -1 of a request that was never seen would pass the check above, so it is ruled out here.
    EXPECT_GT(popupFrame, 0);
}

TEST_F(Boot, AReloadOfTheStartSceneBuildsItAgainAndTheSecondMainOnlyLogs) {
    Wire();
    GameApp::Start();
    ASSERT_GT(FramesUntil(AtHome), 0) << log.Dump();
    // Taken before the reload, to show afterwards that the same Main is still the instance and
    // that no further login load was logged.
    Main* first = Main::Instance();
    const std::size_t logins = log.Count("[ZZ]LoginUI: LoadGame");

    Engine::Engine::Instance().LoadScene(std::string(StartScene::Name));
    Frames(30);
    EXPECT_TRUE(log.Contains("[ZZ]Main: not first time")) << log.Dump();
    EXPECT_EQ(Main::Instance(), first);
    EXPECT_NE(Engine::SceneObject::FindRoot("KoSdkMgr"), nullptr);
    EXPECT_NE(Engine::SceneObject::FindRoot(StartScene::CameraObjectName), nullptr);
    EXPECT_EQ(log.Count("[ZZ]LoginUI: LoadGame"), logins);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::LoginUI), nullptr);
}

TEST_F(Boot, TheLoadingLineShowsItsFourTextsInTurnEveryHalfSecondWhileTheHostIsSilent) {
    Wire();
    // Attached before Start, so that the first requests of the boot already go to the silent host.
    KoSdkMgr::AttachHost(std::make_shared<SilentHost>());
    GameApp::Start();
    ASSERT_GT(FramesUntil([] { return UIHelper::GetUI(UINameCode::LoginUI) != nullptr; }, 600, 0.05f), 0);
    auto* login = dynamic_cast<LoginUI*>(UIHelper::GetUI(UINameCode::LoginUI));
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->LoadingLabel(), nullptr);
    EXPECT_EQ(login->LoadingLabel()->Text(), "");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // Ten frames of 0.05 s make the half second. Five readings are taken for four texts, and
        // the fifth must be the first text again, which shows that the line wraps round.
        Frames(10, 0.05f);   // half a second
        seen.push_back(login->LoadingLabel()->Text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"正在加载，请稍候", "正在加载，请稍候…", "正在加载，请稍候……",
                                              "正在加载，请稍候………", "正在加载，请稍候"}));
    EXPECT_FALSE(log.Contains("[ZZ]SettingManager")) << "nothing past the wait while the host is silent";
}

TEST_F(Boot, ASecondOpenOfTheLoginScreenDoesNotBootAgain) {
    Wire();
    KoSdkMgr::AttachHost(std::make_shared<SilentHost>());
    GameApp::Start();
    ASSERT_GT(FramesUntil([] { return UIHelper::GetUI(UINameCode::LoginUI) != nullptr; }), 0);
    // The silent host keeps the first login screen waiting, so this call meets a screen that is
    // still open. The one LoadGame line counted below belongs to the first open.
    UIHelper::OpenLoginUI();
    Frames(5);
    EXPECT_EQ(log.Count("[ZZ]LoginUI: LoadGame"), 1u) << log.Dump();
}
