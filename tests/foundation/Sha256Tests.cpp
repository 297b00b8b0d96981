#include "foundation/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillfen::Test {
namespace {

struct Vector {
    std::string input;
    const char* digest;
};

// The published test vectors: the empty text, one block, two blocks, and a padding that spills.
TEST(Sha256, GivesThePublishedDigests) {
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) EXPECT_EQ(Sha256::Hex(v.input), v.digest) << v.input.substr(0, 20);
}

} // namespace
} // namespace Quillfen::Test
