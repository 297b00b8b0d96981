// What the automation driver acts on: the running game behind the headless runner, or a fake in
// tests. Each operation throws ScriptError when the game cannot do what the line asks.
#pragma once

#include "engine/Keyboard.h"
#include "runner/ScriptError.h"

#include <ostream>
#include <string>

namespace Quillfen::Runner {

class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void StepFrames(long count) = 0;
    virtual void WaitGameSeconds(double seconds) = 0;   // frames until that much game time has passed
    virtual void AdvanceClock(double seconds) = 0;      // the wall clock only; needs a fake clock
    virtual void Press(const std::string& screenClass, int arg) = 0;
    virtual void Tap(const std::string& path) = 0;
    // One key as the window sends it (engine/Keyboard.h); a target without keys refuses the line.
    virtual void SendKey(Engine::Key key) {
        throw ScriptError("this target takes no keys (key " + std::string(Engine::Keyboard::Name(key)) + ")");
    }
    // Text typed as the window's text input sends it (engine/Keyboard.h); a target without keys refuses the line.
    virtual void TypeText(const std::string& /*utf8*/) { throw ScriptError("this target takes no text (type)"); }
    virtual void Reply(const std::string& handler, const std::string& json) = 0;
    virtual void DumpScreens(std::ostream& out) = 0;
    virtual void DumpStore(std::ostream& out) = 0;
    // One line for the object at path under the UI root; a target without a scene refuses the line.
    virtual void DumpNode(const std::string& path, std::ostream& /*out*/) {
        throw ScriptError("this target has no scene (dump node " + path + ")");
    }
    virtual void Screenshot(const std::string& path) = 0;
    // The labels of the current frame and the slips of their layout; a target that draws nothing
    // refuses the line.
    virtual void DumpLabels(std::ostream& /*out*/) { throw ScriptError("this target draws no labels (dump labels)"); }
    virtual bool QuitRequested() const { return false; }   // the game asked to end: the script stops
    virtual double FrameSeconds() const { return 1.0 / 60; }   // how long one stepped frame lasts
};

} // namespace Quillfen::Runner
