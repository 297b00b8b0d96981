/*
 * Checks that the curl library is opened at run time with its functions resolved, and that a
 * failed open reports its reason through the caller's string. The first test needs curl installed
 * on the machine.
 */
#include "engine/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillfen::Test {
namespace {

using Engine::CurlLibrary;

TEST(CurlLibrary, TheInstalledLibraryOpensWithEveryFunction) {
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Shared(error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    // Casting to const void* lets one loop test function pointers of different types.
    for (const void* f : {reinterpret_cast<const void*>(curl->global_init), reinterpret_cast<const void*>(curl->easy_init),
                          reinterpret_cast<const void*>(curl->easy_setopt), reinterpret_cast<const void*>(curl->easy_perform),
                          reinterpret_cast<const void*>(curl->easy_getinfo), reinterpret_cast<const void*>(curl->easy_cleanup),
                          reinterpret_cast<const void*>(curl->easy_strerror)})
        EXPECT_NE(f, nullptr);
    EXPECT_STREQ(curl->easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, AMissingLibraryIsAReasonNotACrash) {
    std::string error;
    EXPECT_FALSE(CurlLibrary::Open("libquillfen-absent.so.4", error));
    EXPECT_NE(error.find("libquillfen-absent.so.4"), std::string::npos) << error;
}

TEST(CurlLibrary, ALibraryWithoutTheFunctionsIsRefusedByName) {
    std::string error;
    // libz loads but exports no curl functions, so the open gets as far as looking up
    // curl_global_init and fails there.
    EXPECT_FALSE(CurlLibrary::Open("libz.so.1", error));
    EXPECT_NE(error.find("no curl_global_init"), std::string::npos) << error;
}

} // namespace
} // namespace Quillfen::Test
