// libcurl, opened at the first HTTP transfer instead of linked into the binary: most runs never
// download anything, and loading libcurl with the two dozen libraries it needs was a quarter of
// every start. HttpGet is its only user; the functions are libcurl's own, called through pointers.
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace Quillfen::Engine {

class CurlLibrary {
public:
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;

    // The shared library of that name with every function above, or nothing with `error` saying
    // why. A library found stays loaded for the rest of the run; any thread.
    [[nodiscard]] static std::optional<CurlLibrary> Open(const char* soname, std::string& error);
    // libcurl as Debian installs it, opened and initialised once (curl_global_init) on first use;
    // null with the reason of the first try ever after when that failed. Any thread.
    static const CurlLibrary* Shared(std::string& error);
};

} // namespace Quillfen::Engine
