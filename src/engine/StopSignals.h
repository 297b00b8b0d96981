// SIGTERM (a desktop logging out), SIGINT (Ctrl-C) and SIGHUP (a closed terminal) end the run as
// quit does. The handler only notes the signal and wakes a pipe; the frame loop sees it through
// Engine::QuitRequested after the frame in hand, and the run ends through Engine::Shutdown, which
// saves. A second signal while the run ends changes nothing. SIGPIPE is ignored: a closed output
// pipe fails the write, not the run. main installs it before anything else.
#pragma once

namespace Quillfen::Engine {

class StopSignals {
public:
    StopSignals() = delete;

    static void Install();     // a signal the parent process ignores (nohup) stays ignored
    static void Uninstall();   // the default actions again: a signal ends the process at once
    static bool Raised();      // a stop signal came since Install (or the last reset)
    static int Number();       // the first signal that came, 0 for none
    static const char* Name(int signal);   // "SIGTERM", "SIGINT", "SIGHUP", else "a signal"
    // Readable once a stop signal came, for a wait in poll() (the script on standard input) that
    // must end with it; -1 before Install.
    static int WakeFd();

    static void RaiseForTest(int signal);   // as if signal had come
    static void ResetForTest();             // no signal came
};

} // namespace Quillfen::Engine
