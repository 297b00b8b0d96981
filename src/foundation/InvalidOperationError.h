// A call that is not valid in the object's current state (for example giving back an object twice).
#pragma once

#include <stdexcept>
#include <string>

namespace Quillfen {

class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Quillfen
