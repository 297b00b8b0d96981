// Standard input for `--script -`, read straight from its descriptor: the stream ends at the end
// of the input or once a stop signal came (engine/StopSignals), so that a run waiting on a pipe
// for its next line ends as at `quit` instead of waiting for ever.
#pragma once

#include <array>
#include <streambuf>

namespace Quillfen::Runner {

class StopAwareInput : public std::streambuf {
public:
    explicit StopAwareInput(int fd = 0) : _fd(fd) {}

protected:
    int_type underflow() override;

private:
    int _fd;
    std::array<char, 4096> _buffer{};
};

} // namespace Quillfen::Runner
