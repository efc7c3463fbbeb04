// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The window's strings are written in French, through Qt's translation
// functions; a catalogue of another language replaces them. The catalogue
// chosen also chooses the language of what Qt words for the window: the
// month and day names of the calendar and of the spoken dates.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tarvello {

// Where the catalogues built with the program are: "tarvello_<language>.qm".
inline const QString CatalogueFolder = QStringLiteral(":/i18n");

// Installs the catalogue of the first of languages (as QLocale::uiLanguages
// gives them) that folder has, and returns whether one was found. With none,
// the window keeps the French it is written in. A catalogue installed before
// is removed first.
bool LoadCatalogue(const QStringList& languages, const QString& folder = CatalogueFolder);

// The language the window's strings are in: the installed catalogue's, or
// the French they are written in.
QLocale WindowLocale();

} // namespace tarvello
