// A script command that cannot be carried out: a bad line, or one naming something the game lacks.
// The driver turns it into "script line N: <what>" and exit status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace Quillfen::Runner {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace Quillfen::Runner
