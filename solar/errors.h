// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The error family of the calculation. Every error the program can meet is an
// Exception carrying the text shown to the user; the arithmetic raises
// EInvalidOp, and a calendar date that does not exist raises EConvertError.
#pragma once

#include <exception>
#include <string>

namespace tarvello {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    // The message text, UTF-8, without a closing full stop.
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// An error raised by the processor's arithmetic.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

// The invalid floating-point operation.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Op\u00E9ration en virgule flottante incorrecte") {}
};

// A value that cannot be converted: a date that is not in the calendar, a
// separator that is not one character.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace tarvello
