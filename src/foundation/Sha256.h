// SHA-256 of a byte string (FIPS 180-4), for names that must stay the same in every build and
// never be made to collide, such as the folder of a user id too long to be a folder name itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen {

class Sha256 {
public:
    Sha256() = delete;

    static std::array<std::uint8_t, 32> Digest(std::string_view bytes);
    static std::string Hex(std::string_view bytes);   // the digest in 64 lowercase hex digits
};

} // namespace Quillfen
