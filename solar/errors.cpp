// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "errors.h"

namespace tarvello {

// Maps an error's kind to a fixed name. The names are string literals, so nothing is allocated and
// the pointer outlives the exception; the final return serves only values outside the enumerators.
const char* Exception::what() const noexcept {
    switch (kind_) {
    case ErrorKind::InvalidOperation:
        return "InvalidOperation";
    case ErrorKind::DateNotInCalendar:
        return "DateNotInCalendar";
    case ErrorKind::TimeNotInDay:
        return "TimeNotInDay";
    case ErrorKind::SerialOutOfRange:
        return "SerialOutOfRange";
    case ErrorKind::NoLocalDate:
        return "NoLocalDate";
    case ErrorKind::SeparatorNotOneCharacter:
        return "SeparatorNotOneCharacter";
    }
    return "Exception";
}

} // namespace tarvello
