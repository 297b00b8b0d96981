// The text the game last put on the clipboard (复制成绩). The game sets it; a window's front-end
// installs a sink that hands it to the system's clipboard, and without one (headless) the text is
// only kept, for the driver to show. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Quillfen::Engine {

class Clipboard {
public:
    using Sink = std::function<void(const std::string& text)>;

    Clipboard() = delete;

    static void SetText(std::string text);   // kept, then given to the sink (inside the error boundary)
    static const std::string& Text();        // empty until a text was set
    static void SetSink(Sink sink);          // replaces the one before; an empty one clears it
    static void ResetForTest();              // no text, no sink
};

} // namespace Quillfen::Engine
