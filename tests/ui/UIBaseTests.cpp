/*
 * Opens a small probe screen through UIManager and checks how its buttons and named nodes are
 * wired. The fixture registers InnerHandler, describes the nodes as JSON, opens screen 50 and runs
 * three frames before it fetches the probe. A press then reaches either the screen or the nested
 * handler, and each records the args it receives in its own clicks.
 */
#include "UiTestSupport.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "ui/ButtonBinder.h"

namespace Quillfen::Test {
namespace {

using nlohmann::json;

// A button component inside a screen that handles its own presses, like the reward buttons.
class InnerHandler : public Engine::Component, public IButtonClickHandler {
public:
    std::vector<int> clicks;
    // Binds the buttons below this node to this handler. Go carries arg 0 just as Start does, so
    // the arg alone could not tell the two receivers apart.
    void Awake() override { ButtonBinder::Bind(*this, Object()); }
    void OnButtonClickEvent(int arg) override { clicks.push_back(arg); }
};

class UIBaseTest : public UiTest {
protected:
    UIBaseTest() {
        // The template refers to InnerHandler by its name as text, so the factory has to be
        // registered before the screen is opened.
        Engine::ComponentRegistry::Register("InnerHandler", [](Engine::SceneObject& o, const json&) {
            return static_cast<Engine::Component*>(o.AddComponent<InnerHandler>());
        });
        // In nlohmann::json, a braced list made up of pairs that begin with a string becomes an
        // object and other lists become arrays, hence the extra braces around a single component.
        const json children = json::array({
            {{"name", "Start"}, {"components", {{{"type", "Button"}, {"arg", 0}}}}},
            {{"name", "Panel"},
             {"active", false},
             {"children", {{{"name", "Settings"}, {"components", {{{"type", "Button"}, {"arg", 1}}}}},
                           {{"name", "_titleTMP"}, {"components", {{{"type", "Label"}}}}}}}},
            {{"name", "Reward"},
             {"components", {{{"type", "InnerHandler"}}}},
             {"children", {{{"name", "Go"}, {"components", {{{"type", "Button"}, {"arg", 0}}}}}}}},
            {{"name", "Plain"}, {"components", {{{"type", "Button"}}}}},
        });
        AddScreen(50, "ProbeUI", 2, ProbeTemplate("ProbeUI", children));
        UIManager::OpenUI(50);
        Frames(3);
        probe = Probe(50);
    }
    ProbeUI* probe = nullptr;
};

TEST_F(UIBaseTest, ButtonsWithAnArgCallTheScreenAndInnerHandlersKeepTheirOwn) {
    ASSERT_NE(probe, nullptr) << log.Dump();
    EXPECT_TRUE(probe->PressButton(0));
    EXPECT_EQ(probe->clicks, std::vector<int>{0});
    auto* inner = probe->Object().Find("Reward")->GetComponent<InnerHandler>();
    EXPECT_TRUE(probe->Object().Find("Reward/Go")->GetComponent<Engine::Button>()->Press());
    EXPECT_EQ(inner->clicks, std::vector<int>{0});
    EXPECT_EQ(probe->clicks, std::vector<int>{0}) << "the inner button does not reach the screen";
    // Two buttons have been pressed by now, yet a single play is expected.
    Frames(1);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), 1u) << "the screen's click sound";
}

TEST_F(UIBaseTest, ButtonsInsideAHiddenPanelAreBoundAndPressableOnceShown) {
    // Refused while Panel is inactive. The same press works after SetActive with no further
    // binding by the test.
    EXPECT_FALSE(probe->PressButton(1));
    probe->Object().Find("Panel")->SetActive(true);
    EXPECT_TRUE(probe->PressButton(1));
    EXPECT_EQ(probe->clicks, std::vector<int>{1});
    EXPECT_FALSE(probe->PressButton(7)) << "no button carries 7";
}

TEST_F(UIBaseTest, NodesAreFoundByNameAtAnyDepthAndAMissingOneIsLogged) {
    EXPECT_NE(probe->FindNodeComponent<Engine::Label>("_titleTMP"), nullptr);
    EXPECT_NE(probe->FindNode("Panel/Settings"), nullptr);
    EXPECT_EQ(probe->FindNode("_contentTMP"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]ZZ[ProbeUI]: template ProbeUI lacks _contentTMP"));
    // Start exists but has no Label: the result is null, as for a missing node, but the log
    // message differs.
    EXPECT_EQ(probe->FindNodeComponent<Engine::Label>("Start"), nullptr);
    EXPECT_TRUE(log.Contains("template ProbeUI lacks Start with the component it needs"));
}

TEST_F(UIBaseTest, ARegisteredScreenKnowsItsClassName) {
    EXPECT_EQ(probe->ClassName(), "ProbeUI");
    EXPECT_EQ(UIManager::FindOpenScreen("ProbeUI"), probe);
}

} // namespace
} // namespace Quillfen::Test
