// The running game as the automation driver sees it: frames stepped with the runner's dt (the
// fake clock moving with them), presses and taps carried out in the next frame's input phase,
// keys pressed there too, host replies delivered at the start of the next frame, dumps read from
// the screen manager and the storage. press, tap, key and reply each step that one frame.
#pragma once

#include "engine/FakeClock.h"
#include "engine/FrontEnd.h"
#include "engine/Ref.h"
#include "runner/ScriptTarget.h"

#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace Quillfen::Engine {
class Button;
}

namespace Quillfen::Runner {

class GameScriptTarget final : public ScriptTarget {
public:
    GameScriptTarget(float dt, std::shared_ptr<Engine::FakeClock> fakeClock, Engine::FrontEnd frontEnd);
    ~GameScriptTarget() override;

    void StepFrames(long count) override;
    void WaitGameSeconds(double seconds) override;
    void AdvanceClock(double seconds) override;
    void Press(const std::string& screenClass, int arg) override;
    void Tap(const std::string& path) override;
    // In the next frame's input phase, as the window does; a key nothing takes is a warning.
    void SendKey(Engine::Key key) override;
    void TypeText(const std::string& utf8) override;   // takes one frame
    void Reply(const std::string& handler, const std::string& json) override;
    void DumpScreens(std::ostream& out) override;
    void DumpStore(std::ostream& out) override;
    // "node <path> <active|inactive> <x> <y> <w> <h>": its rectangle on the canvas, (x, y) the
    // bottom-left corner, in canvas units with one decimal.
    void DumpNode(const std::string& path, std::ostream& out) override;
    void Screenshot(const std::string& path) override;
    void DumpLabels(std::ostream& out) override;
    bool QuitRequested() const override;
    double FrameSeconds() const override { return _dt; }

    // From now on every frame is one of this window's own (paced, with its input, drawn): a script
    // played visibly. The script's presses still run in the input phase, after the window's.
    void PlayInWindow(std::function<bool()> windowFrame);

    // Presses the button in the next frame's input phase, as a finger would, and steps that frame;
    // `what` names the press in the warning when the button no longer takes it.
    void PressInNextFrame(Engine::Button& button, std::string what);

private:
    void Frame();
    void RunInput();

    float _dt;
    std::shared_ptr<Engine::FakeClock> _fakeClock;
    Engine::FrontEnd _frontEnd;
    std::vector<std::function<void()>> _input, _inputBatch;
    std::function<bool()> _windowFrame;
};

} // namespace Quillfen::Runner
