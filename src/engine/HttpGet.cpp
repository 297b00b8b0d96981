#include "engine/HttpGet.h"

#include "engine/MainThread.h"
#include "engine/ResetRegistry.h"

#include <curl/curl.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace Quillfen::Engine {

namespace {
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

struct State {
    std::mutex mutex;
    std::list<Worker> workers;
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    std::uint64_t generation = 0;   // results of an earlier generation are dropped
};

State& S() {
    // Never destroyed: transfers still running when the program exits must not join a dead list.
    static State* state = new State();
    return *state;
}

const bool s_registered = [] {
    ResetRegistry::Add(&S(), &HttpGet::ResetForTest);
    return true;
}();

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<bool>> abort;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;   // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

HttpResult Fetch(const std::string& url, const HttpGetOptions& options, std::shared_ptr<std::atomic<bool>> abort) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot make a transfer";
        return result;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    t.abort = std::move(abort);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // time-outs without signals, as threads need
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(t.body);
    }
    return result;
}
} // namespace

std::shared_ptr<const HttpRequest> HttpGet::Start(std::string url, Callback onDone, HttpGetOptions options) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    auto request = std::make_shared<HttpRequest>();
    request->_url = std::move(url);

    State& s = S();
    std::lock_guard lock(s.mutex);
    s.workers.remove_if([](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
    if (!curlReady) {
        // Delivered like any other result, so that callers have one path.
        const std::uint64_t generation = s.generation;
        MainThread::Post([request, onDone = std::move(onDone), generation] {
            if (generation != S().generation) return;
            request->_result.error = "the HTTP library did not start";
            request->_done = true;
            if (onDone) onDone(*request);
        });
        return request;
    }

    Worker& worker = s.workers.emplace_back();
    worker.thread = std::thread([request, onDone = std::move(onDone), options, abort = s.abort,
                                 finished = worker.finished, generation = s.generation]() mutable {
        HttpResult result = Fetch(request->_url, options, abort);
        MainThread::Post([request, onDone = std::move(onDone), result = std::move(result), generation]() mutable {
            if (generation != S().generation) return;
            request->_result = std::move(result);
            request->_done = true;
            if (onDone) onDone(*request);
        });
        finished->store(true);
    });
    return request;
}

std::size_t HttpGet::RunningCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const Worker& w : s.workers) n += w.finished->load() ? 0 : 1;
    return n;
}

void HttpGet::ResetForTest() {
    State& s = S();
    std::list<Worker> workers;
    {
        std::lock_guard lock(s.mutex);
        s.abort->store(true);
        workers = std::move(s.workers);
        s.workers.clear();
    }
    for (Worker& w : workers) w.thread.join();
    std::lock_guard lock(s.mutex);
    s.abort = std::make_shared<std::atomic<bool>>(false);
    ++s.generation;
}

} // namespace Quillfen::Engine
