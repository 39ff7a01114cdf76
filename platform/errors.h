#pragma once
// Errors that end the running event handler and are shown in the error box.
#include <stdexcept>
#include <string>

namespace platform {

// Base of every failure the program reports to the user; what() is the
// message exactly as the error box shows it, before the full stop rule.
class ProgramError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not read as a number.
class ConversionError : public ProgramError {
public:
    explicit ConversionError(const std::string& text)
        : ProgramError("'" + text + "' is not a valid floating point value")
    {
    }
};

// Invalid operation, division by zero or overflow in the arithmetic.
class FloatError : public ProgramError {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };
    explicit FloatError(Kind kind) : ProgramError(MessageFor(kind)), kind_(kind) {}
    Kind kind() const { return kind_; }

    static const char* MessageFor(Kind kind)
    {
        switch (kind) {
        case Kind::InvalidOperation:
            return "Invalid floating point operation";
        case Kind::DivisionByZero:
            return "Floating point division by zero";
        case Kind::Overflow:
            return "Floating point overflow";
        }
        return "Invalid floating point operation";
    }

private:
    Kind kind_;
};

// Failures of the printer object.
class PrinterError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

} // namespace platform
