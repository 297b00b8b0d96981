/*
 * Runs each GET on a worker thread through a blocking curl transfer, then posts the result to the
 * main thread, where it is written into the request and the callback runs. Start and AbortAll
 * share one state: the abort flag stops transfers under way, and the generation number discards
 * results that were posted but not yet delivered. A request still pending at AbortAll therefore
 * never turns done, and its callback never runs.
 */
#include "engine/HttpGet.h"

#include "engine/CurlLibrary.h"
#include "engine/MainThread.h"
#include "engine/ResetRegistry.h"
#include "engine/WorkerThreads.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace Quillfen::Engine {

namespace {
// The mutex covers abort and generation between Start and AbortAll. The posted task reads
// generation without it, so AbortAll must run on the main thread.
struct State {
    std::mutex mutex;
    std::atomic<std::size_t> running{0};
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    std::uint64_t generation = 0;   // results of an earlier generation are dropped
};

State& S() {
    // Never destroyed: a transfer still running when the program exits may still count itself out.
    static State* state = new State();
    return *state;
}

const ResetRegistry::Entry s_reset(&HttpGet::ResetForTest);

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<bool>> abort;
};

// The size is checked before appending, so body never grows past maxBytes; a body of exactly
// maxBytes passes.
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

HttpResult Fetch(const CurlLibrary& lib, const std::string& url, const HttpGetOptions& options,
                 std::shared_ptr<std::atomic<bool>> abort) {
    HttpResult result;
    CURL* curl = lib.easy_init();
    if (!curl) {
        result.error = "cannot make a transfer";
        return result;
    }
    Transfer t;
    t.maxBytes = options.maxBytes;
    t.abort = std::move(abort);
    // Zeroed so that an empty text shows curl wrote no message; it has to live until the handle's
    // cleanup.
    char errorText[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);   // time-outs without signals, as threads need
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // At 0 a redirect answer is final and fails with its 3xx status. Following must be off for
    // negative counts, as curl reads -1 as no limit.
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    lib.easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeoutSeconds * 1000));
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutSeconds * 1000));
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Curl calls OnProgress only with this off, and AbortAll stops a transfer through that
    // callback.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = lib.easy_perform(curl);
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    lib.easy_cleanup(curl);

    // Asked first, because a stop by OnBody comes back as a plain write error, which would hide
    // the size limit.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : lib.easy_strerror(code);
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
    auto request = std::make_shared<HttpRequest>();
    request->_url = std::move(url);

    State& s = S();
    // Held while flag and generation are copied, so the two belong together. A transfer started
    // while AbortAll waits gets the raised flag and the old number, and is dropped too.
    std::lock_guard lock(s.mutex);
    ++s.running;
    WorkerThreads::Start([request, onDone = std::move(onDone), options, abort = s.abort,
                          generation = s.generation]() mutable {
        struct CountOut {
            ~CountOut() { --S().running; }
        } countOut;   // also when the transfer throws
        // The library is opened here, off the frame, by the first transfer of the run.
        std::string unavailable;
        HttpResult result;
        if (const CurlLibrary* curl = CurlLibrary::Shared(unavailable))
            result = Fetch(*curl, request->_url, options, abort);
        else
            result.error = "the HTTP library is not available: " + unavailable;
        MainThread::Post([request, onDone = std::move(onDone), result = std::move(result), generation]() mutable {
            if (generation != S().generation) return;
            request->_result = std::move(result);
            request->_done = true;
            if (onDone) onDone(*request);
        });
    });
    return request;
}

std::size_t HttpGet::RunningCount() { return S().running.load(); }

void HttpGet::AbortAll() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.abort->store(true);
    }
    // Joined without the lock, since a worker that calls Start meanwhile would wait for it
    // forever.
    WorkerThreads::JoinAll();
    std::lock_guard lock(s.mutex);
    // A fresh flag, as the old one stays raised for good. With the generation going from 0 to 1, a
    // posted result that carries 0 is dropped on delivery.
    s.abort = std::make_shared<std::atomic<bool>>(false);
    ++s.generation;
}

void HttpGet::ResetForTest() { AbortAll(); }

} // namespace Quillfen::Engine
