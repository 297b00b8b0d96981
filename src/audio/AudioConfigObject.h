// One entry of the sound or music table: which clip, where it is loaded from, how it plays.
#pragma once

#include <string>

namespace Quillfen {

struct AudioConfigObject {
    std::string AudioName;    // clip name, also the key of the clip cache
    std::string BundleName;   // empty: the built-in resources
    std::string Url;          // folder of the clip in the built-in resources, or the bundle's location
    bool IsMusic = false;     // plays on the music source, looping
    float Volume = 1;
};

} // namespace Quillfen
