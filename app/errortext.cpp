// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "errortext.h"

namespace tarvello {

namespace {

// Puts errors into the translated words of the error box. An error's kind picks its sentence and
// its values fill in the numbers, while ErrorBoxText closes a message that needs a full stop.
// ErrorText only lends the sentences their translation context.
struct ErrorText {
    Q_DECLARE_TR_FUNCTIONS(tarvello::ErrorText)
};

} // namespace

QString ErrorSentence(const Exception& error) {
    const ErrorValues& v = error.Values();
    switch (error.Kind()) {
    case ErrorKind::InvalidOperation:
        return ErrorText::tr("Opération en virgule flottante incorrecte");
    case ErrorKind::DateNotInCalendar:
        return ErrorText::tr("Date incorrecte : %1-%2-%3", "year, month, day as given")
            .arg(v.year)
            .arg(v.month)
            .arg(v.day);
    case ErrorKind::TimeNotInDay:
        return ErrorText::tr("Heure incorrecte : %1:%2:%3", "hour, minute, second as given")
            .arg(v.hour)
            .arg(v.minute)
            .arg(v.second);
    case ErrorKind::SerialOutOfRange:
        return ErrorText::tr("Date incorrecte");
    case ErrorKind::NoLocalDate:
        return ErrorText::tr("Date locale introuvable");
    case ErrorKind::SeparatorNotOneCharacter:
        return ErrorText::tr("Séparateur décimal incorrect : il faut un seul caractère");
    }
    // With no default in the switch, a compiler can warn of an unhandled kind; such a value ends
    // here.
    return UnexpectedErrorSentence();
}

QString UnexpectedErrorSentence() {
    return ErrorText::tr("Erreur inattendue");
}

QString ErrorBoxText(const QString& message) {
    // back() needs a character, so emptiness is tested first. A sentence ending in 2023-2-30 ends
    // in U+0030, above U+002E, and gets its stop.
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

} // namespace tarvello
