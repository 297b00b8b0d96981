#include "host/UserPortraitManager.h"

#include "engine/ResetRegistry.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"

#include <map>

namespace Quillfen {

namespace {
struct State {
    std::map<std::string, Engine::Picture, std::less<>> dict;   // s_dict: only added to, never removed
    Engine::HttpGetOptions options;
};

State& S() {
    static State state;
    static const bool registered = [] {
        Engine::ResetRegistry::Add(&state, &UserPortraitManager::ResetForTest);
        return true;
    }();
    (void)registered;
    return state;
}
} // namespace

void UserPortraitManager::Download(const std::string& url) {
    if (url.empty()) return;
    if (S().dict.contains(url)) return;
    Engine::HttpGet::Start(url, &UserPortraitManager::OnDownloaded, S().options);
}

void UserPortraitManager::OnDownloaded(const Engine::HttpRequest& request) {
    const std::string& url = request.Url();
    const Engine::HttpResult& result = request.Result();
    if (!result.ok) {
        ZLog::E(TAG, "Download " + url + " failed: " + result.error);
        return;
    }
    State& s = S();
    if (s.dict.contains(url)) return;   // another download of the same address came first
    std::optional<Engine::Picture> picture = Engine::Picture::Decode(result.body);
    if (!picture) {
        ZLog::E(TAG, "Download " + url + ": the answer is not a picture (" + std::to_string(result.body.size()) +
                         " bytes)");
        return;
    }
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

const Engine::Picture* UserPortraitManager::GetPortrait(const std::string& url) {
    if (url.empty()) return nullptr;
    auto it = S().dict.find(url);
    return it == S().dict.end() ? nullptr : &it->second;
}

void UserPortraitManager::SetDownloadOptions(const Engine::HttpGetOptions& options) { S().options = options; }

void UserPortraitManager::ResetForTest() { S() = State{}; }

} // namespace Quillfen
