// Misuse of a foundation API by our own code: a bad argument, named by its parameter.
// Thrown at once, before anything is changed, so the caller's bug shows where it happens.
#pragma once

#include <stdexcept>
#include <string>

namespace Quillfen {

class ArgumentError : public std::invalid_argument {
public:
    // message may be empty; paramName is appended as " (Parameter 'name')" when given.
    explicit ArgumentError(std::string message = {}, std::string paramName = {})
        : std::invalid_argument(Compose(message, paramName)),
          _message(std::move(message)),
          _paramName(std::move(paramName)) {}

    const std::string& Message() const { return _message; }       // the text without the parameter
    const std::string& ParamName() const { return _paramName; }   // empty when none was named

private:
    static std::string Compose(const std::string& message, const std::string& paramName) {
        std::string text = message.empty() ? std::string("Value does not fall within the expected range.") : message;
        if (!paramName.empty()) text += " (Parameter '" + paramName + "')";
        return text;
    }

    std::string _message;
    std::string _paramName;
};

} // namespace Quillfen
