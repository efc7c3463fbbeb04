// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "catalogue.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace tarvello {

namespace {

// The language the strings are written in.
const QLocale Source(QLocale::French, QLocale::France);

std::unique_ptr<QTranslator>& Installed() {
    // Shared by LoadCatalogue and WindowLocale; null means the strings are shown in their source
    // language.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool LoadCatalogue(const QStringList& languages, const QString& folder) {
    std::unique_ptr<QTranslator>& installed = Installed();
    if (installed) {
        // Taken out even when no language below matches, so a failed load leaves the window in
        // French.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    for (const QString& language : languages) {
        auto translator = std::make_unique<QTranslator>();
        // Qt also tries shorter names: for "de_AT", tarvello_de_AT.qm and then tarvello_de.qm.
        if (translator->load(QLocale(language), QStringLiteral("tarvello"), QStringLiteral("_"),
                             folder)) {
            QCoreApplication::installTranslator(translator.get());
            // Qt does not own an installed translator, so it must be kept alive here.
            installed = std::move(translator);
            return true;
        }
    }
    return false;
}

QLocale WindowLocale() {
    const std::unique_ptr<QTranslator>& installed = Installed();
    // The language is the one recorded in the catalogue loaded, which may be less specific than
    // the one asked for.
    return installed ? QLocale(installed->language()) : Source;
}

} // namespace tarvello
