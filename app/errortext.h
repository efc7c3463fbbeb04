// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// What the error box says.
#pragma once

#include "solar/errors.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

namespace tarvello {

// An error the window words itself.
class WindowError : public std::exception {
public:
    explicit WindowError(QString sentence) : sentence_(std::move(sentence)) {}
    const QString& Sentence() const noexcept { return sentence_; }
    const char* what() const noexcept override { return "WindowError"; }

private:
    QString sentence_;
};

// The window's sentence for an error of the calculation, without a closing
// full stop.
QString ErrorSentence(const Exception& error);

// The sentence for an error that is neither.
QString UnexpectedErrorSentence();

// The text of the error box for an error's message: the message with a full
// stop added when its last character's code lies above that of "." (letters,
// digits, "/", ":", "?" get one; ".", ",", "-", "!", ")" and a space keep
// their ending). An empty message gives an empty text.
QString ErrorBoxText(const QString& message);

} // namespace tarvello
