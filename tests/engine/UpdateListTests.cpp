/*
 * Checks which component hooks the engine calls in a frame and in what order. Small components add
 * "label.Hook" to one shared list, a test runs a single frame, and the list is compared with the
 * exact sequence expected. The kill tests run the same scene twice, destroying an object once
 * during Update and once during LateUpdate.
 */
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/QuillfenTest.h"

#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

std::vector<std::string> g_calls;   // outlives the fixture: the engine reset at its end calls OnDestroy

class UpdateOnly : public Component {
public:
    explicit UpdateOnly(std::string label) : _label(std::move(label)) {}
    void Update(float) override { g_calls.push_back(_label + ".Update"); }

private:
    std::string _label;
};

class LateOnly : public Component {
public:
    explicit LateOnly(std::string label) : _label(std::move(label)) {}
    void LateUpdate(float) override { g_calls.push_back(_label + ".LateUpdate"); }

private:
    std::string _label;
};

// Records OnDestroy as well, so a test can see when a destroyed object really goes, after the
// hooks of that frame.
class Both : public Component {
public:
    explicit Both(std::string label) : _label(std::move(label)) {}
    void Update(float) override { g_calls.push_back(_label + ".Update"); }
    void LateUpdate(float) override { g_calls.push_back(_label + ".LateUpdate"); }
    void OnDestroy() override { g_calls.push_back(_label + ".OnDestroy"); }

private:
    std::string _label;
};

// Destroys its target from Update (or from LateUpdate when late is set).
class Killer : public Component {
public:
    Killer(SceneObject* target, bool late) : _target(target), _late(late) {}
    void Update(float) override {
        if (!_late) SceneObject::Destroy(_target);
    }
    void LateUpdate(float) override {
        if (_late) SceneObject::Destroy(_target);
    }

private:
    SceneObject* _target;
    bool _late;
};

class UpdateListTest : public Test::QuillfenTest {
protected:
    std::vector<std::string>& calls = g_calls;
    // The previous test's engine reset may have added OnDestroy entries after its last check, so
    // the list is emptied before each test.
    UpdateListTest() { g_calls.clear(); }
};

} // namespace

// All Update calls come before the first LateUpdate, so b appears twice, once in each phase, and
// a, though added first, comes after c.
TEST_F(UpdateListTest, EachHookRunsForTheComponentsThatHaveItInTheOrderTheyWereAdded) {
    SceneObject::Create("a")->AddComponent<LateOnly>("a");
    SceneObject::Create("b")->AddComponent<Both>("b");
    SceneObject::Create("c")->AddComponent<UpdateOnly>("c");
    SceneObject::Create("d")->AddComponent<LateOnly>("d");
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
}

struct KillCase {
    const char* name;
    bool killInLateUpdate;
    std::vector<std::string> calls;
};

class UpdateListKillTest : public UpdateListTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(UpdateListKillTest, AnObjectDestroyedDuringAFrameGetsNoFurtherHookBeforeItGoes) {
    SceneObject* victim = SceneObject::Create("victim");
    SceneObject::Create("killer")->AddComponent<Killer>(victim, GetParam().killInLateUpdate);
    // The object has to exist first, so that the killer can point to it, but its component is
    // added later. The killer's hook therefore runs before the victim's in either phase. Killed in
    // Update, the victim gets neither hook; killed in LateUpdate, it has already had its Update.
    victim->AddComponent<Both>("victim");   // after the killer on the lists
    SceneObject::Create("bystander")->AddComponent<LateOnly>("bystander");
    Frames(1);
    EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, UpdateListKillTest,
    ::testing::Values(KillCase{"InUpdate", false, {"bystander.LateUpdate", "victim.OnDestroy"}},
                      KillCase{"InLateUpdate", true, {"victim.Update", "bystander.LateUpdate", "victim.OnDestroy"}}),
    [](const auto& test) { return std::string(test.param.name); });
