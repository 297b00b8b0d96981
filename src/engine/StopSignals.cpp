#include "engine/StopSignals.h"

#include "engine/ResetRegistry.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Quillfen::Engine {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, on whichever thread the kernel picked: lock-free atomics and a pipe only.
std::atomic<int> s_number{0};
int s_wake[2] = {-1, -1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) {
    const int savedErrno = errno;
    int none = 0;
    s_number.compare_exchange_strong(none, signal);
    if (s_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(s_wake[1], &byte, 1);   // full pipe: already awake
    }
    errno = savedErrno;
}

const ResetRegistry::Entry s_reset(&StopSignals::ResetForTest);

} // namespace

void StopSignals::Install() {
    // A reader of standard output that went away (a pipe closed early) makes writes fail with
    // EPIPE instead of ending the process before its records are saved.
    std::signal(SIGPIPE, SIG_IGN);
    if (s_wake[0] < 0 && pipe2(s_wake, O_CLOEXEC | O_NONBLOCK) != 0) s_wake[0] = s_wake[1] = -1;
    for (int signal : kSignals) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &OnStopSignal;
        sigemptyset(&action.sa_mask);
        for (int other : kSignals) sigaddset(&action.sa_mask, other);
        // Restarted calls: a write to a pipe in hand is not cut short by the signal.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

void StopSignals::Uninstall() {
    for (int signal : kSignals) {
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != &OnStopSignal) continue;
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

bool StopSignals::Raised() { return s_number.load() != 0; }

int StopSignals::Number() { return s_number.load(); }

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

int StopSignals::WakeFd() { return s_wake[0]; }

void StopSignals::RaiseForTest(int signal) { OnStopSignal(signal); }

void StopSignals::ResetForTest() {
    s_number = 0;
    if (s_wake[0] < 0) return;
    char drain[64];
    while (read(s_wake[0], drain, sizeof drain) > 0) {
    }
}

} // namespace Quillfen::Engine
