/*
 * Loads libcurl at run time and resolves its functions into a table of pointers. Open either fills
 * the whole table or gives an error text and no table; Shared calls Open once for the process,
 * runs curl_global_init and hands out the same result, good or bad, from then on.
 */
#include "engine/CurlLibrary.h"

#include <dlfcn.h>


namespace Quillfen::Engine {

namespace {

template <class F>
bool Bind(void* handle, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(::dlsym(handle, name));
    if (!out) error.assign("no ").append(name).append(" in it");
    return out != nullptr;
}

} // namespace

std::optional<CurlLibrary> CurlLibrary::Open(const char* soname, std::string& error) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once into a variable, because dlerror clears its message when called and a second
        // call would return null.
        const char* why = ::dlerror();
        error = why ? why : std::string("cannot open ") + soname;
        return std::nullopt;
    }
    CurlLibrary curl;
    std::string missing;
    // The && chain stops at the first symbol that fails, so the error names that one only.
    const bool complete = Bind(handle, "curl_global_init", curl.global_init, missing) &&
                          Bind(handle, "curl_easy_init", curl.easy_init, missing) &&
                          Bind(handle, "curl_easy_setopt", curl.easy_setopt, missing) &&
                          Bind(handle, "curl_easy_perform", curl.easy_perform, missing) &&
                          Bind(handle, "curl_easy_getinfo", curl.easy_getinfo, missing) &&
                          Bind(handle, "curl_easy_cleanup", curl.easy_cleanup, missing) &&
                          Bind(handle, "curl_easy_strerror", curl.easy_strerror, missing);
    if (!complete) {
        error = std::string(soname) + ": " + missing;
        ::dlclose(handle);
        return std::nullopt;
    }
    return curl;   // the handle is never closed: transfers on worker threads may outlive any owner
}

const CurlLibrary* CurlLibrary::Shared(std::string& error) {
    struct Loaded {
        std::optional<CurlLibrary> curl;
        std::string error;
    };
    // Never destroyed: a transfer still running at exit may still call into it.
    static const Loaded* loaded = [] {
        // The initialiser of a local static runs once even when several threads arrive together,
        // so curl_global_init is not called twice here.
        auto* l = new Loaded();
        l->curl = Open("libcurl.so.4", l->error);
        if (l->curl && l->curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            l->curl.reset();
            l->error = "libcurl did not start (curl_global_init)";
        }
        return l;
    }();
    error = loaded->error;
    return loaded->curl ? &*loaded->curl : nullptr;
}

} // namespace Quillfen::Engine
