// Where one registered table is found: by the asset location rule, the built-in resource
// Url/TableName when BundleName is empty, else the asset TableName inside that bundle.
#pragma once

#include <string>

namespace Quillfen {

struct TableConfigObject {
    std::string TableName;    // file name without extension; the asset name inside a bundle
    std::string Url;          // folder of the file
    std::string BundleName;   // empty: a built-in resource
};

} // namespace Quillfen
