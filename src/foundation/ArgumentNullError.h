// A required argument was missing (an empty handler, a null object).
#pragma once

#include "foundation/ArgumentError.h"

#include <string>

namespace Quillfen {

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null.", std::move(paramName)) {}
};

} // namespace Quillfen
