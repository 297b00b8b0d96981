// A small HTTP server on 127.0.0.1 and a free port, run on its own thread for one test.
#pragma once

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace Quillfen::Test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("cannot bind a port on 127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!_server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Server() { return _server; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    int Port() const { return _port; }

    void Stop() {
        if (!_thread.joinable()) return;
        _server.stop();
        _thread.join();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// The bytes of a PNG header (signature and IHDR) that the picture check accepts.
inline std::string PngBytes(unsigned width, unsigned height) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    return b;
}

} // namespace Quillfen::Test
