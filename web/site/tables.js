// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page's two tables: its results, each with the module's function that
// writes its text; and its words, one table per language, chosen by the
// browser's languages, French where none matches. The page, the site's
// build (its HTML, its manifests) and the tests all read them here.
"use strict";

const TarvelloTables = (() => {
  // The results, in their order on the page and in what is said after a
  // calculation. caption: the key of its caption in each language's
  // captions. text(core, place, date, separator): its text, from the module.
  const Results = [
    {
      id: "Label1",
      caption: "declination",
      text: (core, place, date, separator) =>
        core.ccall("tarvello_declination_text", "string", ["number", "string"], [place.declination, separator]),
    },
    {
      id: "Label2",
      caption: "rightAscension",
      text: (core, place) => core.ccall("tarvello_right_ascension_text", "string", ["number"], [place.rightAscension]),
    },
    {
      id: "Label3",
      caption: "equationOfTime",
      text: (core, place, date) =>
        core.ccall("tarvello_equation_of_time_text", "string", ["number", "number", "number"],
          [date.year, date.month, date.day]),
    },
  ];

  // French months as a date writes them, in lower case.
  const FrenchMonths = ["janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt",
    "septembre", "octobre", "novembre", "d\u00E9cembre"];

  const French = {
    lang: "fr",
    title: "Coordonn\u00E9es \u00E9quatoriales du Soleil",
    description: "La d\u00E9clinaison et l\u2019ascension droite du Soleil pour une date, hors ligne.",
    appDescription: "La d\u00E9clinaison et l\u2019ascension droite du Soleil pour une date.",
    date: "Date",
    button: "Calcul",
    noscript: "Le calcul a besoin de JavaScript.",
    captions: {
      declination: "D\u00E9clinaison",
      rightAscension: "Ascension droite",
      equationOfTime: "\u00C9quation du temps",
    },
    empty: "Aucune date\u00A0: saisissez le jour, le mois et l\u2019ann\u00E9e.",
    incomplete: "Date incompl\u00E8te ou inexistante\u00A0: v\u00E9rifiez le jour, le mois et l\u2019ann\u00E9e.",
    space: "Une espace ne s\u00E9pare pas les parties de la date\u00A0: passez de l\u2019une \u00E0 l\u2019autre avec la fl\u00E8che droite, ou tapez les chiffres seuls.",
    range: "L'ann\u00E9e doit aller de 0001 \u00E0 9999.",
    month: "Le mois doit aller de 1 \u00E0 12.",
    day: "Le jour doit aller de 1 \u00E0 31.",
    // As a month's name is written at the start of a sentence.
    months: ["Janvier", "F\u00E9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\u00FBt", "Septembre",
      "Octobre", "Novembre", "D\u00E9cembre"],
    monthTooShort: (month, year, days) => `${month} ${year} n'a que ${days} jours.`,
    failed: "Le calcul est impossible pour cette date.",
    loading: "Chargement du calcul\u2026",
    unloadable: "Le calcul n\u2019a pas pu \u00EAtre charg\u00E9\u00A0: rechargez la page.",
    // The year's view.
    longDate: (day, month, year) => `${day} ${FrenchMonths[month - 1]} ${year}`,
    // The day the results are for, and the instant; and when the field
    // shows another date.
    resultsFor: (day) => `Pour le ${day}, \u00E0 0\u00A0h\u00A0UT.`,
    resultsForOther: (day) => `Pour le ${day}, \u00E0 0\u00A0h\u00A0UT\u00A0; la date saisie n\u2019est pas encore calcul\u00E9e.`,
    yearTitle: (year) => `L'ann\u00E9e ${year}`,
    yearCurve: "D\u00E9clinaison au fil de l'ann\u00E9e",
    analemma: "Analemme",
    minutes: "min",
    daySaid: (day, declination, equation) =>
      `${day}\u00A0: d\u00E9clinaison ${declination}, \u00E9quation du temps ${equation}`,
    yearKeys: "\u25A1 le jour choisi (fl\u00E8ches, Page pr\u00E9c., Page suiv., D\u00E9but, Fin\u00A0; Entr\u00E9e le calcule)" +
      "\u2003\u25CF le jour des r\u00E9sultats\u2003\u25C7 les saisons",
    seasons: ["\u00C9quinoxe de mars", "Solstice de juin", "\u00C9quinoxe de septembre", "Solstice de d\u00E9cembre"],
    seasonLine: (name, when, zone) => `${name}\u00A0: ${when} (${zone})`,
    seasonsTitle: "Les saisons",
    seasonsMissing: "Les saisons n\u2019ont pas pu \u00EAtre charg\u00E9es.",
    universal: "UT",
    everyDay: "Chaque jour de l'ann\u00E9e",
  };

  const English = {
    lang: "en",
    title: "Equatorial coordinates of the Sun",
    description: "The Sun\u2019s declination and right ascension for a date, offline.",
    appDescription: "The Sun\u2019s declination and right ascension for a date.",
    date: "Date",
    button: "Calculate",
    noscript: "The calculation needs JavaScript.",
    captions: {
      declination: "Declination",
      rightAscension: "Right ascension",
      equationOfTime: "Equation of time",
    },
    empty: "No date: enter the day, the month and the year.",
    incomplete: "Incomplete or impossible date: check the day, the month and the year.",
    space: "A space does not separate the parts of the date: move from one to the next with the right arrow, or type the digits alone.",
    range: "The year must be from 0001 to 9999.",
    month: "The month must be from 1 to 12.",
    day: "The day must be from 1 to 31.",
    months: ["January", "February", "March", "April", "May", "June", "July", "August", "September",
      "October", "November", "December"],
    monthTooShort: (month, year, days) => `${month} ${year} has only ${days} days.`,
    failed: "This date cannot be calculated.",
    loading: "Loading the calculation\u2026",
    unloadable: "The calculation could not be loaded: reload the page.",
    longDate: (day, month, year) => `${day} ${English.months[month - 1]} ${year}`,
    resultsFor: (day) => `For ${day}, at 0\u00A0h\u00A0UT.`,
    resultsForOther: (day) => `For ${day}, at 0\u00A0h\u00A0UT; the date typed is not calculated yet.`,
    yearTitle: (year) => `The year ${year}`,
    yearCurve: "Declination through the year",
    analemma: "Analemma",
    minutes: "min",
    daySaid: (day, declination, equation) => `${day}: declination ${declination}, equation of time ${equation}`,
    yearKeys: "\u25A1 the chosen day (arrows, Page Up, Page Down, Home, End; Enter calculates it)" +
      "\u2003\u25CF the day of the results\u2003\u25C7 the seasons",
    seasons: ["March equinox", "June solstice", "September equinox", "December solstice"],
    seasonLine: (name, when, zone) => `${name}: ${when} (${zone})`,
    seasonsTitle: "The seasons",
    seasonsMissing: "The seasons could not be loaded.",
    universal: "UT",
    everyDay: "Every day of the year",
  };

  // Every language, by its tag; the first is the default.
  const Languages = { fr: French, en: English };

  // The words of the first of LANGUAGES (as navigator.languages gives
  // them) that has a table; French where none has.
  function choose(languages) {
    for (const tag of languages || []) {
      const primary = String(tag).toLowerCase().split("-")[0];
      if (Object.hasOwn(Languages, primary)) {
        return Languages[primary];
      }
    }
    return French;
  }

  // Why a day is past the end of its month, in WORDS.
  function monthTooShort(words, month, year, days) {
    return words.monthTooShort(words.months[month - 1], String(year).padStart(4, "0"), days);
  }

  // What is said after a calculation: each result's caption and text, in
  // the results' order, the captions after the first in lower case.
  function said(words, texts) {
    return Results.map((result, i) => {
      const caption = words.captions[result.caption];
      return `${i === 0 ? caption : caption.toLowerCase()} ${texts[i]}`;
    }).join(", ");
  }

  return { Results, Languages, choose, monthTooShort, said };
})();

if (typeof module === "object") {
  module.exports = TarvelloTables;
}
