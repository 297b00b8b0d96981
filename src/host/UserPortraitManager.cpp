/*
 * Fetches pictures by address and keeps the decoded results in a map. Download() starts a transfer
 * and notes the address as running; OnDownloaded() removes the note, decodes the body, stores the
 * picture and publishes PortraitDownloadedEvent. A failed transfer or an undecodable body ends in
 * the log, with no event.
 */
#include "host/UserPortraitManager.h"

#include "engine/ResetRegistry.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"

#include <map>
#include <set>

namespace Quillfen {

namespace {
struct State {
    std::map<std::string, Engine::Picture, std::less<>> dict;   // s_dict: only added to, never removed
    std::set<std::string, std::less<>> downloading;              // addresses whose transfer runs
    Engine::HttpGetOptions options;
};

State& S() { return Engine::ResetRegistry::Static<State>(&UserPortraitManager::ResetForTest); }
} // namespace

void UserPortraitManager::Download(const std::string& url) {
    if (url.empty()) return;
    State& s = S();
    if (s.dict.contains(url) || s.downloading.contains(url)) return;
    // Started before the address is noted: if Start throws, no note is left behind to block later
    // tries.
    Engine::HttpGet::Start(url, &UserPortraitManager::OnDownloaded, s.options);
    s.downloading.insert(url);   // the result always comes in a later frame
}

void UserPortraitManager::OnDownloaded(const Engine::HttpRequest& request) {
    const std::string& url = request.Url();
    const Engine::HttpResult& result = request.Result();
    State& s = S();
    // Removed before the checks, so that after a failure a later Download() of this address can
    // try again.
    s.downloading.erase(url);
    if (!result.ok) {
        ZLog::E(TAG, "Download " + url + " failed: " + result.error);
        return;
    }
    std::optional<Engine::Picture> picture = Engine::Picture::Decode(result.body);
    if (!picture) {
        ZLog::E(TAG, "Download " + url + ": the answer is not a picture (" + std::to_string(result.body.size()) +
                         " bytes)");
        return;
    }
    // Stored before the event goes out, so a handler can already call GetPortrait() with the
    // address.
    s.dict.emplace(url, std::move(*picture));
    PortraitDownloadedEvent* e = PortraitDownloadedEvent::GetInstance();
    e->Url = url;
    try {
        EventManager::Publish<PortraitDownloadedEvent>(*e);
    } catch (...) {
        e->Release();
        throw;
    }
    e->Release();
}

// The pointer stays good while more pictures arrive, since std::map does not move its elements;
// ResetForTest() ends it.
const Engine::Picture* UserPortraitManager::GetPortrait(const std::string& url) {
    if (url.empty()) return nullptr;
    auto it = S().dict.find(url);
    return it == S().dict.end() ? nullptr : &it->second;
}

void UserPortraitManager::SetDownloadOptions(const Engine::HttpGetOptions& options) { S().options = options; }

void UserPortraitManager::ResetForTest() { S() = State{}; }

} // namespace Quillfen
