// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The error family of the calculation. An error says what went wrong as a
// kind and the numbers a sentence about it needs; each program writes that
// sentence in its own language. The arithmetic raises EInvalidOp; a value
// that cannot be converted (a date not in the calendar, a separator that is
// not one character) raises EConvertError.
#pragma once

#include <exception>

namespace tarvello {

enum class ErrorKind {
    InvalidOperation,         // a floating-point operation with no result
    DateNotInCalendar,        // the fields year, month, day name no date of the range
    TimeNotInDay,             // the fields hour, minute, second name no time of a day
    SerialOutOfRange,         // a day number outside the range's days
    NoLocalDate,              // the system's zone rules give no date for a moment
    SeparatorNotOneCharacter, // a decimal separator that is not one character
};

// The numbers of the value that went wrong, where the kind has them.
struct ErrorValues {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

class Exception : public std::exception {
public:
    explicit Exception(ErrorKind kind, ErrorValues values = {}) : kind_(kind), values_(values) {}

    ErrorKind Kind() const noexcept { return kind_; }
    const ErrorValues& Values() const noexcept { return values_; }
    // The kind's name, for a log; never shown to a user.
    const char* what() const noexcept override;

private:
    ErrorKind kind_;
    ErrorValues values_;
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
    EInvalidOp() : EMathError(ErrorKind::InvalidOperation) {}
};

// A value that cannot be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace tarvello
