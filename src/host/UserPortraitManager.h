// Portrait pictures by address, downloaded once per run over HTTP and kept until it ends.
// The transfer runs on a worker thread (Engine::HttpGet); the result is taken in on the main
// thread at the start of a frame, so the download outlives any screen. Failures are logged.
#pragma once

#include "engine/HttpGet.h"
#include "engine/Picture.h"
#include "host/PortraitDownloadedEvent.h"

#include <string>
#include <string_view>

namespace Quillfen {

class UserPortraitManager {
public:
    UserPortraitManager() = delete;

    static constexpr std::string_view TAG = "ZZ[UserPortraitManager]";

    static void Download(const std::string& url);                    // nothing for an empty address
    static const Engine::Picture* GetPortrait(const std::string& url);   // null until downloaded

    static void SetDownloadOptions(const Engine::HttpGetOptions& options);   // time-out and size limit
    static void ResetForTest();

private:
    static void OnDownloaded(const Engine::HttpRequest& request);
};

} // namespace Quillfen
