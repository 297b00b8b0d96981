// A button calls the listeners it had when pressed, in order, each inside the error boundary.
#include "engine/Button.h"
#include "engine/SceneObject.h"
#include "support/QuillfenTest.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

class ButtonTest : public Test::QuillfenTest {
protected:
    SceneObject* screen = SceneObject::Create("Screen");
    // Member initialisers run in declaration order, so screen has to stay declared above button,
    // whose lambda uses it as the parent.
    Button* button = [this] {
        SceneObject* go = SceneObject::Create("Ok", screen);
        return go->AddComponent<Button>();
    }();
    std::vector<std::string> calls;
};

} // namespace

TEST_F(ButtonTest, ListenersAddedOrRemovedDuringAPressChangeOnlyTheNextPress) {
    // The first press works on the listeners it began with: "second" still runs after the list is
    // emptied, and "added" waits. The second press then finds only "added".
    button->AddListener([this] {
        calls.push_back("first");
        button->RemoveAllListeners();
        button->AddListener([this] { calls.push_back("added"); });
    });
    button->AddListener([this] { calls.push_back("second"); });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(ButtonTest, AListenerMayReplaceItselfWhileItRuns) {
    button->AddListener([this] {
        // Clearing the list would destroy this closure, and the next line still reads the captured
        // this, so the press has to keep the listener alive itself.
        button->RemoveAllListeners();   // the running listener lives on until it returns
        calls.push_back("alone");
    });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"alone"}));
    calls.clear();
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, AThrowingListenerIsLoggedWithTheButtonsPathAndTheRestStillRun) {
    button->AddListener([] { throw std::runtime_error("broken handler"); });
    button->AddListener([this] { calls.push_back("after"); });
    // Press answers whether the button was pressed, so a listener that throws does not turn the
    // result into false.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Exception in button Screen/Ok")) << log.Dump();
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "broken handler")) << log.Dump();
}

TEST_F(ButtonTest, AButtonThatCannotBePressedCallsNothing) {
    button->AddListener([this] { calls.push_back("pressed"); });
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    // Made interactable again so that the second refusal can come only from the inactive parent.
    button->interactable = true;
    screen->SetActive(false);
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(calls.empty());
}
