// HTTP GET on a worker thread, with the result handed back on the main thread.
// Start() returns at once; the transfer runs on its own thread and its result is posted to
// MainThread, so IsDone() turns true and the callback runs at the start of a later frame.
// Every transfer is bounded by a time-out and a size limit; only http and https are fetched.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Quillfen::Engine {

struct HttpGetOptions {
    double timeoutSeconds = 15;          // the whole transfer
    double connectTimeoutSeconds = 5;
    std::size_t maxBytes = 4u << 20;     // a larger body fails the request
    long maxRedirects = 3;
};

struct HttpResult {
    bool ok = false;         // transfer complete and status 2xx
    long status = 0;         // HTTP status, 0 when no answer came
    std::string body;        // empty unless ok
    std::string error;       // why it failed, for a log line; empty when ok
};

class HttpRequest {
public:
    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }              // main thread; true from the frame the result came
    const HttpResult& Result() const { return _result; }

private:
    friend class HttpGet;
    std::string _url;
    bool _done = false;
    HttpResult _result;
};

class HttpGet {
public:
    using Callback = std::function<void(const HttpRequest& request)>;

    HttpGet() = delete;

    static std::shared_ptr<const HttpRequest> Start(std::string url, Callback onDone = {}, HttpGetOptions options = {});
    static std::size_t RunningCount();   // transfers whose thread has not finished
    // Aborts the running transfers, waits for their threads (and the other worker threads) and
    // drops results not yet delivered. Later transfers start afresh.
    static void AbortAll();
    static void ResetForTest();   // AbortAll
};

} // namespace Quillfen::Engine
