// Where one screen's template lives and which layer node it opens under; one per screen code.
#pragma once

#include <string>

namespace Quillfen {

struct UIConfigObject {
    std::string UIName;       // the template's name (and the asset name inside a bundle)
    std::string Url;          // the template's folder
    std::string BundleName;   // the bundle holding the template; empty for a built-in resource
    int UiLayer = 0;          // index of the layer node under "UI Canvas"
};

} // namespace Quillfen
