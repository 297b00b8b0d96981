/*
 * Refills a stream buffer by polling two descriptors at once, the input and the one that wakes on
 * a stop signal, so either can end the wait.
 */
#include "runner/StopAwareInput.h"

#include "engine/StopSignals.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace Quillfen::Runner {

StopAwareInput::int_type StopAwareInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (Engine::StopSignals::Raised()) return traits_type::eof();
        // A negative wake descriptor is left out by polling one entry; its revents then stays 0.
        pollfd fds[2] = {{_fd, POLLIN, 0}, {Engine::StopSignals::WakeFd(), POLLIN, 0}};
        if (poll(fds, fds[1].fd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return traits_type::eof();
        }
        if (Engine::StopSignals::Raised()) return traits_type::eof();
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        const ssize_t n = read(_fd, _buffer.data(), _buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return traits_type::eof();
        // Here n is at least 1: a 5-byte read exposes exactly 5 characters before the next refill.
        setg(_buffer.data(), _buffer.data(), _buffer.data() + n);
        return traits_type::to_int_type(*gptr());
    }
}

} // namespace Quillfen::Runner
