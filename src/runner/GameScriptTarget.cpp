/*
 * Carries out script commands on the one Engine instance: input is queued as closures in _input,
 * then a frame is stepped whose input phase runs them through RunInput. Press, Tap and Reply look
 * up what they act on first and throw ScriptError before anything is queued or sent; an input that
 * nothing takes later, inside the frame, is just a logged warning. Frame is the single place where
 * a frame is made, either by Engine::Step or by the window callback that PlayInWindow stores.
 */
#include "runner/GameScriptTarget.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "runner/RunBounds.h"
#include "runner/ScriptError.h"
#include "storage/StorageHelper.h"
#include "storage/StorageWriter.h"
#include "ui/ButtonBinder.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Quillfen::Runner {

namespace {

// Serves the error text of Press: the open screens joined as "A, B", hidden ones left out, and
// "none" when no screen is open.
std::string OpenScreenList() {
    std::string names;
    UIManager::ForEachScreen([&](int code, UIBase& screen) {
        if (!UIManager::IsUIOpen(code)) return;
        names += (names.empty() ? "" : ", ") + screen.ClassName();
    });
    return names.empty() ? "none" : names;
}

} // namespace

GameScriptTarget::GameScriptTarget(float dt, std::shared_ptr<Engine::FakeClock> fakeClock, Engine::FrontEnd frontEnd)
    : _dt(dt), _fakeClock(std::move(fakeClock)), _frontEnd(std::move(frontEnd)) {
    Engine::Engine::Instance().SetInputPhase([this] { RunInput(); });
}

// The input phase captures this, so leaving it set would have the engine call into a destroyed
// object at its next frame.
GameScriptTarget::~GameScriptTarget() { Engine::Engine::Instance().SetInputPhase(nullptr); }

void GameScriptTarget::Frame() {
    Engine::Engine& engine = Engine::Engine::Instance();
    if (!_windowFrame) {
        engine.Step(_dt);
    } else if (!_windowFrame()) {
        engine.RequestQuit();   // the player closed the window: the script ends as at `quit`
    }
}

void GameScriptTarget::PlayInWindow(std::function<bool()> windowFrame) {
    _windowFrame = std::move(windowFrame);
    Engine::Engine& engine = Engine::Engine::Instance();
    // The capture reads the current input phase before SetInputPhase replaces it, so the window's
    // own handling is kept and runs first. A window must have installed its input phase before
    // this call; one installed afterwards would replace RunInput and leave the script's presses
    // queued.
    engine.SetInputPhase([this, windowInput = engine.InputPhase()] {
        if (windowInput) windowInput();
        RunInput();
    });
}

void GameScriptTarget::RunInput() {
    if (_input.empty()) return;
    // The swap empties _input before a press runs, so input queued by a press waits for the next
    // frame and cannot invalidate this loop. _inputBatch is cleared afterwards so that the next
    // swap hands back an empty queue.
    _inputBatch.swap(_input);
    for (auto& press : _inputBatch) press();
    _inputBatch.clear();
}

bool GameScriptTarget::QuitRequested() const { return Engine::Engine::Instance().QuitRequested(); }

void GameScriptTarget::StepFrames(long count) {
    // The quit check comes before each frame, so a count of 0 or a quit already requested steps
    // nothing.
    for (long i = 0; i < count && !QuitRequested(); ++i) Frame();
}

void GameScriptTarget::WaitGameSeconds(double seconds) {
    Engine::Engine& engine = Engine::Engine::Instance();
    // The loop compares against this with a margin of 1e-6, so rounding in the summed frame times
    // does not cost one more frame. A wait of 0 steps none.
    const double until = engine.GameTime() + seconds;
    // While game time stands still (time scale 0) the wait still ends, after as much real time.
    double stalled = 0;
    // A time scale below 1 stretches the wait: like `frames`, it never steps more than the bound.
    for (long frames = 0; engine.GameTime() + 1e-6 < until && !QuitRequested(); ++frames) {
        // Checked before the frame, so up to MaxFrames frames run. Both early ends warn and return
        // instead of throwing, so the script goes on with its next line.
        if (frames >= RunBounds::MaxFrames) {
            Engine::EngineLog::Warning("wait: " + std::to_string(seconds) + " seconds of game time took more than " +
                                       std::to_string(RunBounds::MaxFrames) + " frames (time scale below 1); going on");
            return;
        }
        const double before = engine.GameTime();
        Frame();
        // Grows by dt for each frame that left game time where it was, and is not reset by a frame
        // that moved it: with dt 0.5 and a wait of 2, the fourth such frame ends the wait.
        if (engine.GameTime() <= before) stalled += _dt;
        if (stalled >= seconds) {
            Engine::EngineLog::Warning("wait: game time stood still for " + std::to_string(seconds) +
                                       " real seconds (time scale 0); going on");
            return;
        }
    }
}

void GameScriptTarget::AdvanceClock(double seconds) {
    if (!_fakeClock) throw ScriptError("clock needs --now: without it the wall clock is the system's");
    // The last second a local date can show: past it the calendar (and every record's ticks) breaks.
    static const Engine::Ticks last = Engine::TicksFromDateTime({9999, 12, 31, 23, 59, 59});
    // Compares with the ticks left before last, so no sum past the end of the calendar is formed.
    // A move landing exactly on last is allowed, and a refused one leaves the clock untouched.
    if (Engine::SecondsToTicks(seconds) > last - _fakeClock->NowTicks())
        throw ScriptError("clock +" + std::to_string(seconds) + " would move the wall clock past 9999-12-31T23:59:59");
    _fakeClock->AdvanceSeconds(seconds);
}

void GameScriptTarget::Press(const std::string& screenClass, int arg) {
    UIBase* screen = UIManager::FindOpenScreen(screenClass);
    if (!screen) throw ScriptError("no open screen " + screenClass + " (open: " + OpenScreenList() + ")");
    std::vector<Engine::Button*> buttons;
    screen->Object().GetComponentsInChildren<Engine::Button>(buttons);
    // Buttons without an arg are left out, since `press` has no way to name them; `tap` goes by
    // path and needs no arg.
    std::vector<int> args;
    // The screen's own buttons: a button component inside it (a reward entry) takes its presses itself.
    for (const Engine::Button* b : buttons)
        if (b->arg && ButtonBinder::HandlerOf(b->Object()) == static_cast<const IButtonClickHandler*>(screen))
            args.push_back(*b->arg);
    if (std::find(args.begin(), args.end(), arg) == args.end()) {
        // Sorted just for the message: buttons with args 7 and 2 give "(its args: 2, 7)".
        std::sort(args.begin(), args.end());
        std::string list;
        for (int a : args) list += (list.empty() ? "" : ", ") + std::to_string(a);
        throw ScriptError(screenClass + " has no active button with arg " + std::to_string(arg) +
                          " (its args: " + (list.empty() ? "none" : list) + ")");
    }
    // The press runs later, inside Frame, and in a window the player's own input runs before it
    // and may have closed the screen. So the closure holds a Ref and asks it again instead of
    // keeping the raw pointer.
    Engine::Ref<UIBase> target = screen;
    _input.push_back([target, screenClass, arg] {
        UIBase* s = target.Get();
        if (!s || !s->PressButton(arg))
            Engine::EngineLog::Warning("press " + screenClass + " " + std::to_string(arg) + ": the button did not take it");
    });
    Frame();
}

void GameScriptTarget::Tap(const std::string& path) {
    Engine::SceneObject* root = UIManager::UIRoot();
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    if (!node) throw ScriptError("no object " + path + " under the UI root");
    Engine::Button* button = node->GetComponent<Engine::Button>();
    if (!button) throw ScriptError(path + " has no button");
    // A button that is inactive now is a script error; one that stops taking presses before the
    // input phase gives just the warning of PressInNextFrame.
    if (!button->IsActiveAndEnabled()) throw ScriptError(path + " is not active");
    PressInNextFrame(*button, "tap " + path);
}

void GameScriptTarget::SendKey(Engine::Key key) {
    _input.push_back([key] {
        // A program playing through a pipe learns of a key that fell on nothing; the game goes on.
        if (!Engine::Keyboard::Press(key))
            Engine::EngineLog::Warning("key " + std::string(Engine::Keyboard::Name(key)) + ": nothing took it");
    });
    Frame();
}

void GameScriptTarget::TypeText(const std::string& utf8) {
    // The whole text is one queued input, so it takes one frame whatever its length.
    _input.push_back([utf8] {
        if (!Engine::Keyboard::Type(utf8)) Engine::EngineLog::Warning("type: nothing took the text");
    });
    Frame();
}

// Does not check that the button is active: a press that is not taken is logged under `what`. The
// button must exist at the call, but may be gone by the input phase, hence the Ref and the null
// check.
void GameScriptTarget::PressInNextFrame(Engine::Button& button, std::string what) {
    Engine::Ref<Engine::Button> target = &button;
    _input.push_back([target, what = std::move(what)] {
        Engine::Button* b = target.Get();
        if (!b || !b->Press()) Engine::EngineLog::Warning(what + ": the button did not take it");
    });
    Frame();
}

void GameScriptTarget::Reply(const std::string& handler, const std::string& json) {
    // The object the engine delivers the message to (roots come first).
    Engine::SceneObject* listener = Engine::SceneObject::FindAnywhere("KoSdkMgr");
    if (!listener) throw ScriptError("no KoSdkMgr object to reply to");
    // Checked before sending, so a mistyped handler name stops the script at its line and no frame
    // is stepped.
    if (!listener->FindMessageHandler(handler)) throw ScriptError("KoSdkMgr has no reply handler " + handler);
    Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, json);
    Frame();
}

// Every answer comes once the saves before it are on disk: what a script was shown, a kill keeps.
void GameScriptTarget::DumpScreens(std::ostream& out) {
    StorageWriter::Drain();
    UIManager::ForEachScreen([&](int code, UIBase& screen) {
        out << "screen " << screen.ClassName() << ' ' << code << (UIManager::IsUIOpen(code) ? " open" : " hidden") << '\n';
    });
}

void GameScriptTarget::DumpStore(std::ostream& out) {
    StorageWriter::Drain();
    out << StorageHelper::GetCacheDataJson() << '\n';
}

void GameScriptTarget::DumpNode(const std::string& path, std::ostream& out) {
    Engine::SceneObject* root = UIManager::UIRoot();
    // Being inactive is no error here, unlike in Tap: the answer says so and still gives the
    // rectangle.
    Engine::SceneObject* node = root ? root->Find(path) : nullptr;
    if (!node) throw ScriptError("no object " + path + " under the UI root");
    const Engine::Rect r = Engine::Layout::CanvasRect(*node);
    char numbers[128];
    std::snprintf(numbers, sizeof numbers, "%.1f %.1f %.1f %.1f", r.x, r.y, r.w, r.h);
    out << "node " << path << (node->ActiveInHierarchy() ? " active " : " inactive ") << numbers << '\n';
}

void GameScriptTarget::Screenshot(const std::string& path) {
    if (!_frontEnd.screenshot)
        throw ScriptError("screenshot needs the window front-end, and this build has none (built with QUILLFEN_FRONTEND=OFF)");
    // The hook reports failure as a text that is empty on success; turning it into a ScriptError
    // stops the script. DumpLabels follows the same rule.
    const std::string error = _frontEnd.screenshot(path);
    if (!error.empty()) throw ScriptError("screenshot " + path + ": " + error);
}

void GameScriptTarget::DumpLabels(std::ostream& out) {
    if (!_frontEnd.labels)
        throw ScriptError("dump labels needs the window front-end, and this build has none (built with QUILLFEN_FRONTEND=OFF)");
    const std::string error = _frontEnd.labels(out);
    if (!error.empty()) throw ScriptError("dump labels: " + error);
}

} // namespace Quillfen::Runner
