// The game's one logging facade: "[ZZ]" + tag + ": " + message, one engine log line per call.
// It keeps nothing and filters nothing.
#pragma once

#include <string_view>

namespace Quillfen {

class ZLog {
public:
    ZLog() = delete;
    static constexpr std::string_view TAG = "[ZZ]";

    static void D(std::string_view tag, std::string_view msg);   // information
    static void W(std::string_view tag, std::string_view msg);   // warning
    static void E(std::string_view tag, std::string_view msg);   // error
};

} // namespace Quillfen
