/*
 * Starts a child program with its three standard streams on pipes and turns its end into an exit
 * code and two strings. Spawn does the fork for both users: RunProcess feeds the input and drains
 * the outputs in one poll loop, while PipedProcess keeps the pipes open between calls and buffers
 * what Pump reads until ReadLine or AwaitExit hands it out. A descriptor of -1 means closed, and
 * poll skips such entries. The file helpers drain the storage writer before they touch the disk.
 */
#include "support/Process.h"

#include "storage/StorageWriter.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Quillfen::Test {

namespace {

// The receiver owns all of it: the three descriptors have to be closed and the pid waited for.
struct Spawned {
    pid_t pid;
    int in, out, err;   // our ends of its standard input, output and error
};

Spawned Spawn(const std::string& program, const std::vector<std::string>& args) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The copies on 0, 1 and 2 remain. A child that kept inPipe[1] would hold its own input
        // open and never read its end.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The program meets a closed pipe as a player's shell would start it, not as this test ignores it.
        signal(SIGPIPE, SIG_DFL);
        // execv takes a path and does not search PATH; it returns only on failure, and _exit then
        // skips the exit handlers inherited from the test process.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held outPipe[1] or errPipe[1], reading the other end would never report the
    // end of output.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // Holds for the whole test process: a write to a program that has gone returns an error
    // instead of killing the tests.
    signal(SIGPIPE, SIG_IGN);
    return {pid, inPipe[1], outPipe[0], errPipe[0]};
}

} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
    const Spawned child = Spawn(program, args);
    const pid_t pid = child.pid;
    int in = child.in;
    std::size_t written = 0;
    if (input.empty()) {
        close(in);
        in = -1;
    }
    ProcessResult result;
    pollfd fds[3] = {{child.out, POLLIN, 0}, {child.err, POLLIN, 0}, {in, POLLOUT, 0}};
    int open = 2;
    while (open > 0) {
        const nfds_t count = in >= 0 ? 3 : 2;
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe with nothing left may report POLLHUP without POLLIN; the read then
            // returns 0 and retires the descriptor.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
        if (in >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(in, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // A failed write counts as the end of the input, since a program may exit without
            // reading it all.
            if (n <= 0 || written == input.size()) {
                close(in);
                in = -1;
                fds[2].fd = -1;
            }
        }
    }
    if (in >= 0) close(in);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program killed by SIGKILL (9) gives 137, as shells report it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

PipedProcess::PipedProcess(const std::string& program, const std::vector<std::string>& args) {
    const Spawned child = Spawn(program, args);
    _pid = child.pid;
    _in = child.in;
    _out = child.out;
    _err = child.err;
}

PipedProcess::~PipedProcess() {
    if (_pid < 0) return;
    kill(_pid, SIGKILL);
    Finish();
}

void PipedProcess::Kill(int signal) const {
    // kill with -1 would signal every process this user may reach, hence the check.
    if (_pid > 0) kill(_pid, signal);
}

void PipedProcess::Send(const std::string& text) {
    std::size_t written = 0;
    while (_in >= 0 && written < text.size()) {
        const ssize_t n = write(_in, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the program no longer reads its input");
        written += static_cast<std::size_t>(n);
    }
}

void PipedProcess::Pump(int timeoutMs) {
    pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[65536];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        int& fd = i == 0 ? _out : _err;
        if (n <= 0) {
            close(fd);
            fd = -1;
        } else {
            (i == 0 ? _outBuffer : _errBuffer).append(buffer, static_cast<std::size_t>(n));
        }
    }
}

std::optional<std::string> PipedProcess::ReadLine(int timeoutMs) {
    // Measured on the clock: a program busy logging wakes the poll long before each 50 ms are up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered lines go first, so those already read still come out after the output closed; a
        // last piece without a newline stays for AwaitExit's result.
        if (const std::size_t end = _outBuffer.find('\n'); end != std::string::npos) {
            std::string line = _outBuffer.substr(0, end);
            _outBuffer.erase(0, end + 1);
            return line;
        }
        if (_out < 0 || std::chrono::steady_clock::now() >= until) return std::nullopt;
        Pump(50);
    }
}

ProcessResult PipedProcess::Finish() {
    if (_in >= 0) close(_in);
    _in = -1;
    return AwaitExit();
}

ProcessResult PipedProcess::AwaitExit() {
    while (_out >= 0 || _err >= 0) Pump(-1);
    if (_in >= 0) close(_in);
    _in = -1;
    ProcessResult result;
    int status = 0;
    // Waited for only after both outputs ended: a program blocked on a full pipe would never exit.
    if (_pid >= 0) waitpid(_pid, &status, 0);
    // The system may reuse the number, so Kill and the destructor must not use it again.
    _pid = -1;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = std::move(_outBuffer);
    result.err = std::move(_errBuffer);
    return result;
}

ProcessResult RunQuillfen(const std::vector<std::string>& args, const std::string& input) {
    return RunProcess(QUILLFEN_BINARY, args, input);
}

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = parent / ("quillfen-test-" + std::to_string(rd()));
        // False means the name was taken, so another is drawn; a folder someone else made is never
        // adopted.
        if (std::filesystem::create_directory(candidate)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which in a destructor would end the
    // process.
    std::filesystem::remove_all(_path, ec);
}

// Both wait for the game's writer first, so that a test of this process reads what the game saved
// and its own files are not written over by a save still queued.
std::string ReadFile(const std::filesystem::path& path) {
    StorageWriter::Drain();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    StorageWriter::Drain();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace Quillfen::Test
