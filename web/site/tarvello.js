// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page's part: its texts in the visitor's language, today's date at the
// start, its results as soon as the calculation has loaded, "Calcul" (or
// Enter in the field) for the date the field shows, a refusal said beside
// the field, and the new results said once to screen readers.
"use strict";

(() => {
  // The visitor's words: the first of the browser's languages with a
  // table, else French.
  const Tables = TarvelloTables;
  const Texts = Tables.choose(navigator.languages || [navigator.language]);
  // How long the page waits before it says that the calculation is loading.
  const LoadingNoticeMs = 500;

  // The decimal separator of the browser's locale, as the window takes the
  // system's.
  function decimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === "decimal");
    return part ? part.value : ".";
  }

  // Today in the browser's own time zone, as the field writes dates.
  function todayText() {
    const now = new Date();
    const pad = (n, width) => String(n).padStart(width, "0");
    return `${pad(now.getFullYear(), 4)}-${pad(now.getMonth() + 1, 2)}-${pad(now.getDate(), 2)}`;
  }

  // The year, month and day of a field's value ("yyyy-mm-dd", the year on
  // four digits or more), or null.
  function dateParts(value) {
    const match = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(value);
    return match ? { year: match[1], month: match[2], day: match[3] } : null;
  }

  // The browser's date editor shows only years it can hold, and can make
  // one of them from digits typed for another: 0000 becomes 0001 (as it is
  // typed, or when the field is left), and a fifth digit starts a new year
  // whose first digits the editor takes when the field is left. Day and
  // month need no such care: the editor takes no more digits than they hold.
  // This follows each key and what it did to the value, and knows when the
  // year shown is not one the visitor typed.
  //
  // It also follows which part has the keys and the digits typed into it
  // since it took them, so that what a part still holds can be taken where
  // it stands: leaving the field to take it would put the keys back on the
  // first part. The parts come in the order of the browser's own date
  // format, which is the order its editor shows them in.
  function watchTyping(field) {
    const Moves = new Set(["Tab", "ArrowLeft", "ArrowRight", "Enter", "/", ".", "-", ",", " "]);
    const Modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta"]);
    const Separators = new Set(["/", ".", "-", ","]);
    const order = new Intl.DateTimeFormat(undefined, { day: "2-digit", month: "2-digit", year: "numeric" })
      .formatToParts(new Date(2024, 2, 22)).map((p) => p.type).filter((type) => type !== "literal");
    let part = null; // the index of the part with the keys, or null when not known
    let partDigits = ""; // the digits typed into it since it took the keys
    let entering = null; // the part a key now moving the focus would enter the field at
    let last = dateParts(field.value); // the last date the field held
    let wasBad = field.validity.badInput;
    let run = 0; // digits typed since the last one that went to the day or month
    let yearTyped = false; // one of them has changed the year
    let lastDigit = null;
    let pending = null; // the key being handled: a digit, "move" or "edit"
    let holding = false; // a part holds a digit the value does not show yet
    let untyped = false; // the year shown is not one the visitor typed

    function restart() {
      run = 0;
      yearTyped = false;
    }
    function now() {
      return field.validity.badInput ? null : dateParts(field.value);
    }
    function yearChanged(date) {
      return !date || !last || date.year !== last.year;
    }

    // A digit's effect: it went to the day or month, or it ended a year.
    function digitTaken(digit) {
      const date = now();
      lastDigit = digit;
      if (date && last && (date.day !== last.day || date.month !== last.month)) {
        restart();
      } else {
        ++run;
        if (date && yearChanged(date)) {
          // A typed year ends with the digit typed, and has four at most.
          untyped = Number(date.year) % 10 !== digit || (yearTyped && run > 4);
          yearTyped = true;
        }
      }
      last = date || last;
    }

    // What the editor held, taken: when the field is left, on a move to
    // another part, or a day chosen in the calendar.
    function heldTaken() {
      const date = now();
      if (yearChanged(date)) {
        const tooLong = yearTyped && run > 4;
        const zeroMadeOne = date !== null && wasBad && date.year === "0001" && lastDigit !== 1;
        // A year of zeros the editor took for none stays refused as one.
        untyped = tooLong || zeroMadeOne || (untyped && date === null);
      }
      last = date || last;
      restart();
    }

    // Any other change, by a key that edits the field its own way (Up,
    // Down, BackSpace): what it shows is what was meant.
    function edited() {
      const date = now();
      if (yearChanged(date)) {
        untyped = false;
      }
      last = date || last;
      restart();
    }

    // A part is full, and the editor moves on, when no digit can follow.
    function full(digits) {
      switch (order[part]) {
        case "day": return digits.length === 2 || Number(digits[0]) > 3;
        case "month": return digits.length === 2 || Number(digits[0]) > 1;
        default: return digits.length === 4;
      }
    }
    // After the parts, the field's own calendar button, which Tab reaches
    // from the last part and Shift+Tab enters the field at.
    const Button = order.length;
    function moveTo(index) {
      if (part !== null) {
        part = Math.min(Math.max(index, 0), Button);
      }
      partDigits = "";
    }
    // Which part a key's effect leaves with the keys.
    function followPart(event) {
      const key = event.key;
      if (part === Button) {
        // Only Shift+Tab is known to go back to the parts.
        part = key === "Tab" && event.shiftKey ? Button - 1 : /^[0-9]$/.test(key) ? Button : null;
        partDigits = "";
        return;
      }
      if (/^[0-9]$/.test(key)) {
        partDigits += key;
        if (part === null) {
          return;
        }
        if (order[part] === "year") {
          // A year of zeros the editor takes for none, or for 0001; one of
          // five digits or more it cuts.
          untyped = partDigits.length > 4 || /^0+$/.test(partDigits);
        }
        // The last part keeps the keys; a year there takes more digits.
        if (part < Button - 1 && full(partDigits)) {
          moveTo(part + 1);
        }
      } else if (key === "Tab") {
        moveTo(event.shiftKey ? part - 1 : part + 1);
      } else if (key === "ArrowRight" || key === "ArrowLeft") {
        moveTo(Math.min(key === "ArrowRight" ? part + 1 : part - 1, Button - 1));
      } else if (Separators.has(key)) {
        // Some editors move on at a separator, others take no separator.
        if (partDigits !== "") {
          part = null;
        }
        partDigits = "";
      } else if (key === "Home" || key === "End") {
        part = null;
        partDigits = "";
      } else if (!/^(Enter|Escape)$/.test(key) && !(key.length === 1 && /\D/.test(key))) {
        // Up, Down, the page keys, BackSpace, Delete: the part takes what it
        // held, stepped or emptied.
        partDigits = "";
      }
    }
    field.addEventListener("keydown", (event) => {
      if (pending === "move") {
        restart();
      }
      if (Modifiers.has(event.key)) {
        return;
      }
      if (event.ctrlKey || event.altKey || event.metaKey) {
        pending = "edit";
        part = null;
        partDigits = "";
        return;
      }
      followPart(event);
      if (/^[0-9]$/.test(event.key)) {
        pending = Number(event.key);
      } else if (Moves.has(event.key)) {
        pending = "move";
      } else {
        pending = "edit";
      }
    });
    // Tab enters the field at its first part, Shift+Tab at its button, and
    // the page's own focus at the first part; a click, where it points.
    document.addEventListener("keydown", (event) => {
      if (event.key === "Tab" && document.activeElement !== field) {
        entering = event.shiftKey ? order.length : 0;
        window.setTimeout(() => {
          entering = null;
        }, 0);
      }
    }, true);
    field.addEventListener("focus", () => {
      part = entering === "pointer" ? null : entering ?? 0;
      partDigits = "";
    });
    field.addEventListener("input", () => {
      holding = false;
      if (typeof pending === "number") {
        digitTaken(pending);
        pending = "done";
      } else if (pending === "edit") {
        edited();
      } else {
        heldTaken();
      }
      wasBad = field.validity.badInput;
    });
    field.addEventListener("keyup", (event) => {
      if (Modifiers.has(event.key)) {
        return;
      }
      if (typeof pending === "number") {
        // A digit the editor holds without changing the value yet.
        ++run;
        lastDigit = pending;
        holding = true;
      }
      if (pending !== "move") {
        pending = null;
      }
    });
    // A click into the field takes what a part held, like a move.
    field.addEventListener("pointerdown", () => {
      pending = "move";
      part = null;
      partDigits = "";
      entering = "pointer";
      window.setTimeout(() => {
        entering = null;
      }, 0);
    });

    return {
      untyped: () => untyped,
      holding: () => holding,
      // The part with the keys ("day", "month" or "year") and the digits it
      // holds that the value does not show yet; null when not known.
      held: () => (holding && part !== null && part < order.length && partDigits !== "" && partDigits.length <= 4
        ? { part: order[part], digits: partDigits } : null),
      // The page took what the part held: the value shows it.
      taken: () => {
        holding = false;
        partDigits = "";
        last = dateParts(field.value);
        wasBad = field.validity.badInput;
        restart();
      },
      // The page set the value: nothing typed since.
      reset: () => {
        last = dateParts(field.value);
        wasBad = field.validity.badInput;
        untyped = false;
        restart();
      },
    };
  }

  // The page's texts in the visitor's language: each text the HTML marks
  // with its key, each result's caption, the manifest.
  function speak() {
    document.documentElement.lang = Texts.lang;
    for (const element of document.querySelectorAll("[data-text]")) {
      const text = Texts[element.dataset.text];
      if (element.tagName === "META") {
        element.content = text;
      } else {
        element.textContent = text;
      }
    }
    for (const element of document.querySelectorAll("[data-label]")) {
      element.setAttribute("aria-label", Texts[element.dataset.label]);
    }
    // Firefox names the date field's parts alone ("Jour", "Mois"), and
    // screen readers say no date field's own name as the keys enter it:
    // there the label names a group around the field, which they do say.
    // (Chromium names each part with the field's name; a group there would
    // be said as well.)
    if (/\bGecko\/\d/.test(navigator.userAgent)) {
      const field = document.getElementById("dateField");
      field.setAttribute("role", "group");
      field.setAttribute("aria-labelledby", "dateLabel");
    }
    for (const legend of document.querySelectorAll("[data-caption]")) {
      legend.textContent = Texts.captions[legend.dataset.caption];
    }
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest && Texts !== Tables.choose([])) {
      manifest.href = `manifest-${Texts.lang}.webmanifest`;
    }
  }

  // The module's answers for a date: the refusal, the place, the texts.
  function calculator(core, separator) {
    function position(year, month, day) {
      const place = core._malloc(16);
      try {
        if (core._tarvello_position(year, month, day, place) !== 0) {
          return null;
        }
        return { declination: core.getValue(place, "double"), rightAscension: core.getValue(place + 8, "double") };
      } finally {
        core._free(place);
      }
    }
    return {
      // The calculation's reason, numbered, said in the page's words.
      refusal: (year, month, day) => {
        switch (core._tarvello_refusal(year, month, day)) {
          case 0: return "";
          case 1: return Texts.range;
          case 2: return Texts.month;
          case 3: return Texts.day;
          case 4: return Tables.monthTooShort(Texts, month, year, core._tarvello_days_in_month(year, month));
          default: return Texts.failed;
        }
      },
      texts: (year, month, day) => {
        const place = position(year, month, day);
        if (!place) {
          return null;
        }
        return Tables.Results.map((result) => result.text(core, place, { year, month, day }, separator));
      },
    };
  }

  // The seasons' instants (minutes since 0001-01-01T00:00 UT) of the
  // thousand years that hold YEAR, from the site's files (or, in the single
  // file, from the page itself).
  const seasonFiles = new Map();
  function seasonsOf(year) {
    const chunk = Math.ceil(year / 1000);
    if (!seasonFiles.has(chunk)) {
      const inline = window.tarvelloSeasons && window.tarvelloSeasons[chunk];
      const text = inline !== undefined ? Promise.resolve(inline)
        : fetch(`seasons/seasons-${chunk}.txt`).then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.status))));
      seasonFiles.set(chunk, text.then((t) => {
        let minutes = 0;
        return t.trim().split(",").map((delta) => (minutes += Number(delta)));
      }));
    }
    const first = (chunk - 1) * 1000 + 1;
    return seasonFiles.get(chunk).then((all) => all.slice((year - first) * 4, (year - first) * 4 + 4));
  }

  // A day of the calendar as a Date at 0 h UT (any year 1..9999).
  function utcDay(year, month, day) {
    const date = new Date(0);
    date.setUTCFullYear(year, month - 1, day);
    date.setUTCHours(0, 0, 0, 0);
    return date;
  }
  const MinuteMs = 60000;
  const YearOne = utcDay(1, 1, 1).getTime();

  // The year's view: the year of the results' day drawn (the declination
  // through the year, and the analemma), the day chosen with the keys and
  // said, the seasons listed at the browser's clock, every day in a table.
  function yearView(core, separator) {
    const section = document.getElementById("year");
    const chart = document.getElementById("yearChart");
    const curve = document.getElementById("curve");
    const analemma = document.getElementById("analemma");
    const title = document.getElementById("yearTitle");
    const dayLine = document.getElementById("yearDay");
    const list = document.getElementById("seasons");
    const rows = document.querySelector("#days tbody");
    const svg = "http://www.w3.org/2000/svg";
    const Most = { declination: 25, minutes: 20 };
    let days = [];
    let chosen = 0;
    let results = 0;
    let seasons = [];
    let onTake = () => {};

    const pad4 = (n) => String(n).padStart(4, "0");
    const declinationText = (degrees) =>
      core.ccall("tarvello_declination_text", "string", ["number", "string"], [degrees, separator]);
    const equationText = (d) =>
      core.ccall("tarvello_equation_of_time_text", "string", ["number", "number", "number"], [d.year, d.month, d.day]);
    const said = (d) => Texts.daySaid(Texts.longDate(d.day, d.month, pad4(d.year)), d.spokenDeclination, d.equationText);

    // Where a value goes in each picture.
    const Curve = { left: 40, top: 28, width: 330, height: 206 };
    const Analemma = { left: 40, top: 28, width: 200, height: 206 };
    const y = (box, declination) => box.top + box.height / 2 - (box.height / 2) * declination / Most.declination;
    const curveX = (i) => Curve.left + (Curve.width * i) / (days.length - 1);
    const analemmaX = (minutes) => Analemma.left + Analemma.width / 2 + (Analemma.width / 2) * minutes / Most.minutes;
    const points = (i) => [[curveX(i), y(Curve, days[i].declination)],
      [analemmaX(days[i].minutes), y(Analemma, days[i].declination)]];

    function element(parent, name, attributes, text) {
      const e = document.createElementNS(svg, name);
      for (const [key, value] of Object.entries(attributes)) {
        e.setAttribute(key, value);
      }
      if (text !== undefined) {
        e.textContent = text;
      }
      parent.appendChild(e);
      return e;
    }

    function frame(picture, box, heading, across) {
      picture.replaceChildren();
      element(picture, "text", { x: box.left + box.width / 2, y: 16, "text-anchor": "middle", class: "heading" }, heading);
      element(picture, "rect", { x: box.left, y: box.top, width: box.width, height: box.height, class: "frame" });
      for (const degrees of [-20, -10, 0, 10, 20]) {
        element(picture, "line", { x1: box.left, x2: box.left + box.width, y1: y(box, degrees), y2: y(box, degrees),
          class: degrees === 0 ? "axis" : "grid" });
        element(picture, "text", { x: box.left - 4, y: y(box, degrees) + 4, "text-anchor": "end" }, `${degrees}\u00B0`);
      }
      across(picture);
    }

    function draw() {
      frame(curve, Curve, Texts.yearCurve, (picture) => {
        for (let month = 1; month <= 12; ++month) {
          const i = days.findIndex((d) => d.month === month);
          element(picture, "line", { x1: curveX(i), x2: curveX(i), y1: Curve.top, y2: Curve.top + Curve.height, class: "grid" });
          element(picture, "text", { x: curveX(i) + Curve.width / 24, y: Curve.top + Curve.height + 16, "text-anchor": "middle" },
            Texts.months[month - 1].charAt(0));
        }
      });
      frame(analemma, Analemma, Texts.analemma, (picture) => {
        for (const minutes of [-15, -10, -5, 0, 5, 10, 15]) {
          element(picture, "line", { x1: analemmaX(minutes), x2: analemmaX(minutes), y1: Analemma.top,
            y2: Analemma.top + Analemma.height, class: minutes === 0 ? "axis" : "grid" });
          element(picture, "text", { x: analemmaX(minutes), y: Analemma.top + Analemma.height + 16, "text-anchor": "middle" },
            String(minutes));
        }
        element(picture, "text", { x: Analemma.left + Analemma.width, y: Analemma.top + Analemma.height + 32, "text-anchor": "end" },
          Texts.minutes);
      });
      const path = (which) => days.map((d, i) => `${i ? "L" : "M"}${points(i)[which].map((v) => v.toFixed(1)).join(",")}`).join("");
      element(curve, "path", { d: path(0), class: "curve" });
      element(analemma, "path", { d: `${path(1)}Z`, class: "curve" });
      marks();
    }

    // The seasons (diamonds), the results' day (a disc), the chosen day (a
    // square in the focus colour): told apart by shape.
    function marks() {
      for (const old of document.querySelectorAll("#year .mark")) {
        old.remove();
      }
      seasons.forEach((season) => {
        points(season.index).forEach(([x, y0], which) => {
          element(which ? analemma : curve, "path", { d: `M${x},${y0 - 7}L${x + 7},${y0}L${x},${y0 + 7}L${x - 7},${y0}Z`,
            class: "mark season" });
        });
      });
      if (results >= 0) {
        points(results).forEach(([x, y0], which) => {
          element(which ? analemma : curve, "circle", { cx: x, cy: y0, r: 5, class: "mark results" });
        });
      }
      points(chosen).forEach(([x, y0], which) => {
        element(which ? analemma : curve, "rect", { x: x - 9, y: y0 - 9, width: 18, height: 18, class: "mark chosen" });
      });
    }

    function choose(index, quiet) {
      chosen = Math.max(0, Math.min(days.length - 1, index));
      const text = said(days[chosen]);
      chart.setAttribute("aria-valuenow", String(chosen + 1));
      chart.setAttribute("aria-valuetext", text);
      dayLine.textContent = text;
      if (!quiet) {
        marks();
      }
    }

    function listSeasons(year) {
      list.replaceChildren();
      seasonsOf(year).then((minutes) => {
        seasons = minutes.map((m, i) => {
          const when = new Date(YearOne + m * MinuteMs);
          return { i, when, index: Math.max(0, Math.min(days.length - 1, Math.floor((when - utcDay(year, 1, 1)) / 86400000))) };
        });
        for (const season of seasons) {
          const item = document.createElement("li");
          item.textContent = seasonLine(season);
          list.appendChild(item);
        }
        marks();
      }, () => {
        const item = document.createElement("li");
        item.textContent = Texts.seasonsMissing;
        list.appendChild(item);
      });
    }

    // A season at the browser's clock, or in UT where its zone's rules do
    // not reach (an offset that is no whole quarter of an hour is the mean
    // solar time of a city, before any rule).
    function seasonLine(season) {
      const parts = (options) => Object.fromEntries(new Intl.DateTimeFormat("en-US", { ...options, hourCycle: "h23",
        year: "numeric", month: "numeric", day: "numeric", hour: "numeric", minute: "numeric", second: "numeric" })
        .formatToParts(season.when).map((p) => [p.type, p.value]));
      const local = parts({});
      const localMs = utcDay(Number(local.year), Number(local.month), Number(local.day)).getTime() +
        ((Number(local.hour) * 60 + Number(local.minute)) * 60 + Number(local.second)) * 1000;
      const offsetMinutes = (localMs - season.when.getTime()) / MinuteMs;
      const universal = offsetMinutes % 15 !== 0;
      const shown = universal ? parts({ timeZone: "UTC" }) : local;
      const zone = universal ? Texts.universal
        : new Intl.DateTimeFormat(Texts.lang, { timeZoneName: "short" }).formatToParts(season.when)
          .find((p) => p.type === "timeZoneName").value;
      const two = (v) => String(Number(v)).padStart(2, "0");
      const when = `${Texts.longDate(Number(shown.day), Number(shown.month), pad4(Number(shown.year)))}, ${two(shown.hour)}:${two(shown.minute)}`;
      return Texts.seasonLine(Texts.seasons[season.i], when, zone);
    }

    chart.addEventListener("keydown", (event) => {
      const d = days[chosen];
      const monthAway = (step) => {
        const month = d.month + step;
        if (month < 1) return 0;
        if (month > 12) return days.length - 1;
        const last = days.filter((x) => x.month === month).length;
        return days.findIndex((x) => x.month === month && x.day === Math.min(d.day, last));
      };
      const moves = { ArrowLeft: chosen - 1, ArrowRight: chosen + 1, ArrowDown: chosen - 1, ArrowUp: chosen + 1,
        PageUp: monthAway(-1), PageDown: monthAway(1), Home: 0, End: days.length - 1 };
      if (event.key in moves && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        choose(moves[event.key]);
      } else if (event.key === "Enter") {
        event.preventDefault();
        onTake(days[chosen]);
      } else if (event.key === "Escape") {
        event.preventDefault();
        section.open = false;
        title.focus();
      }
    });

    return {
      // Shows the year of the results' day, that day chosen.
      show(year, month, day, take) {
        onTake = take;
        if (!days.length || days[0].year !== year) {
          days = [];
          for (let date = utcDay(year, 1, 1); date.getUTCFullYear() === year; date = new Date(date.getTime() + 86400000)) {
            const d = { year, month: date.getUTCMonth() + 1, day: date.getUTCDate() };
            d.declination = core._tarvello_declination(d.year, d.month, d.day);
            d.minutes = core._tarvello_equation_of_time_minutes(d.year, d.month, d.day);
            d.declinationText = declinationText(d.declination);
            // Said whole: "0,74 °" where the text shows ",74 °".
            d.spokenDeclination = core.ccall("tarvello_spoken_declination_text", "string", ["number", "string"],
              [d.declination, separator]);
            d.equationText = equationText(d);
            days.push(d);
          }
          title.textContent = Texts.yearTitle(pad4(year));
          chart.setAttribute("aria-valuemin", "1");
          chart.setAttribute("aria-valuemax", String(days.length));
          seasons = [];
          rows.replaceChildren(...days.map((d) => {
            const row = document.createElement("tr");
            for (const text of [`${pad4(d.year)}-${String(d.month).padStart(2, "0")}-${String(d.day).padStart(2, "0")}`,
              d.declinationText, d.equationText]) {
              const cell = document.createElement("td");
              cell.textContent = text;
              row.appendChild(cell);
            }
            return row;
          }));
          listSeasons(year);
        }
        results = days.findIndex((d) => d.month === month && d.day === day);
        choose(results, true);
        draw();
        section.hidden = false;
      },
    };
  }

  function page() {
    speak();
    const field = document.getElementById("datepick");
    const form = document.getElementById("form");
    const button = document.getElementById("Calcul");
    const refusal = document.getElementById("refusal");
    const notice = document.getElementById("notice");
    const labels = Tables.Results.map((result) => document.getElementById(result.id));
    const resultsFor = document.getElementById("resultsFor");
    let resultsDate = null; // the date the results are for
    const announce = document.getElementById("announce");
    const typing = watchTyping(field);
    let calculation = null;
    let yearShown = null;

    // One message at a time in the one live region. The same words twice
    // are still said twice: screen readers drop a text equal to the one
    // before, so every other message ends with a no-break space.
    let alternate = false;
    function say(text) {
      alternate = !alternate;
      announce.textContent = "";
      window.setTimeout(() => {
        announce.textContent = alternate ? `${text}\u00A0` : text;
      }, 50);
    }

    // The refusal is said once, by the live region: when it comes, and
    // each time the field takes the focus while it stands. (As the field's
    // description it would be said twice: Chromium tells screen readers of a
    // description changed while the field had not the focus only when each
    // of its parts next takes it, after the part itself.)
    function refuse(reason) {
      refusal.textContent = reason;
      refusal.hidden = false;
      field.setAttribute("aria-invalid", "true");
      say(reason);
    }
    let refocusing = false;
    let spaced = false; // a space was typed since the field was entered
    field.addEventListener("focus", () => {
      if (!refusal.hidden && !refocusing) {
        say(refusal.textContent);
      }
      // Entered again: a new date is being typed.
      if (!refocusing) {
        spaced = false;
      }
    });
    // A space in the field: Chromium opens its calendar on it, takes the
    // keys after it there and picks a day on Enter; no browser takes it for
    // a separator, so the digits after it land in other parts than meant.
    // It is refused at once, and so is what the field then shows, until the
    // field is entered again.
    field.addEventListener("keydown", (event) => {
      if (event.key === " " && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        spaced = true;
        refuse(Texts.space);
        sayWhatTheResultsAreFor();
      }
    });

    function clearRefusal() {
      refusal.hidden = true;
      refusal.textContent = "";
      field.removeAttribute("aria-invalid");
    }

    function showNotice(text) {
      notice.textContent = text;
      notice.hidden = !text;
    }

    const same = (a, b) => a.year === b.year && a.month === b.month && a.day === b.day;
    // Under the results, the day and instant they are for, and whether the
    // field shows another date (or a text not yet a date).
    function sayWhatTheResultsAreFor() {
      if (!resultsDate) {
        return;
      }
      const shown = field.validity.badInput ? null : dateParts(field.value);
      const current = shown !== null && same(shown, resultsDate) && !typing.untyped() && !spaced;
      const day = Texts.longDate(Number(resultsDate.day), Number(resultsDate.month), resultsDate.year);
      resultsFor.textContent = current ? Texts.resultsFor(day) : Texts.resultsForOther(day);
      resultsFor.classList.toggle("other", !current);
    }

    // Why the field's date cannot be calculated, or "" when it can.
    function refusalOf(date) {
      if (spaced) {
        return Texts.space;
      }
      if (typing.untyped()) {
        return Texts.range;
      }
      if (field.validity.badInput) {
        return Texts.incomplete;
      }
      if (!date) {
        return field.value === "" ? Texts.empty : Texts.incomplete;
      }
      if (field.validity.rangeUnderflow || field.validity.rangeOverflow) {
        return Texts.range;
      }
      return calculation.refusal(Number(date.year), Number(date.month), Number(date.day));
    }

    // The date shown, calculated; or refused, the results left as they were.
    function calculate() {
      const date = dateParts(field.value);
      const reason = refusalOf(date);
      if (reason) {
        refuse(reason);
        return;
      }
      const texts = calculation.texts(Number(date.year), Number(date.month), Number(date.day));
      if (!texts) {
        refuse(Texts.failed);
        return;
      }
      clearRefusal();
      texts.forEach((text, i) => {
        labels[i].value = text;
      });
      resultsDate = date;
      sayWhatTheResultsAreFor();
      say(Tables.said(Texts, texts));
      // The year of the results, their day marked, once the results are
      // painted (its year of days takes some tens of milliseconds); Enter on
      // another day calculates it here.
      const shown = [Number(date.year), Number(date.month), Number(date.day)];
      window.requestAnimationFrame(() => window.setTimeout(() => yearShown.show(...shown, (day) => {
        field.value = `${String(day.year).padStart(4, "0")}-${String(day.month).padStart(2, "0")}-${String(day.day).padStart(2, "0")}`;
        typing.reset();
        calculate();
        field.focus();
      }), 0));
    }

    // What the part with the keys holds, written into the value with the
    // keys left there: "" once done, why it cannot be (a day or month of
    // zeros, a day the month lacks), or null while another part is empty
    // or wrong, which the editor alone can weigh with it.
    function takeHeld(held) {
      const date = field.validity.badInput ? null : dateParts(field.value);
      if (!date) {
        return null;
      }
      if (Number(held.digits) === 0) {
        return Texts.incomplete;
      }
      const taken = { ...date, [held.part]: held.digits.padStart(held.part === "year" ? 4 : 2, "0") };
      const reason = calculation.refusal(Number(taken.year), Number(taken.month), Number(taken.day));
      if (reason) {
        return reason;
      }
      field.value = `${taken.year}-${taken.month}-${taken.day}`;
      typing.taken();
      return "";
    }

    // However the date is sent, the field first takes what its parts hold
    // (a part still open to digits is taken only when the field is left),
    // so that the date calculated is the one it then shows. The part with
    // the keys keeps them; only when it is not known, or another part is
    // empty, is the field left and entered again, which puts the keys on
    // its first part.
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      if (!calculation) {
        return;
      }
      if (document.activeElement === field && typing.holding() && !typing.untyped() && !spaced) {
        const held = typing.held();
        const reason = held ? takeHeld(held) : null;
        if (reason) {
          refuse(reason);
          sayWhatTheResultsAreFor();
          return;
        }
        if (reason === null) {
          refocusing = true;
          field.blur();
          field.focus();
          refocusing = false;
        }
      }
      calculate();
    });
    // A refused date mended: the refusal goes; "Calcul" then calculates.
    field.addEventListener("input", () => {
      if (!refusal.hidden && field.value && !typing.untyped() && !spaced) {
        clearRefusal();
      }
      sayWhatTheResultsAreFor();
    });

    field.value = todayText();
    typing.reset();
    const slow = window.setTimeout(() => showNotice(Texts.loading), LoadingNoticeMs);
    return {
      ready(core, separator) {
        window.clearTimeout(slow);
        showNotice("");
        calculation = calculator(core, separator);
        yearShown = yearView(core, separator);
        button.removeAttribute("aria-disabled");
        calculate();
        document.documentElement.dataset.ready = "true";
        // For the load-time benchmark: when the first results are there.
        performance.mark("tarvello-first-result");
      },
      failed() {
        window.clearTimeout(slow);
        showNotice(Texts.unloadable);
        say(Texts.unloadable);
        document.documentElement.dataset.ready = "failed";
      },
    };
  }

  // The module, loading since the page's head asked for it (or from now,
  // in the single file); the locale's data is read meanwhile.
  function loadCore() {
    try {
      return Promise.resolve(window.tarvelloCore || TarvelloCore());
    } catch (error) {
      return Promise.reject(error);
    }
  }

  function load() {
    const shown = page();
    const separator = decimalSeparator();
    loadCore().then((core) => {
      shown.ready(core, separator);
      // The files kept for offline use once the page is up, so that their
      // fetching never delays the first results.
      if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
      }
    }, () => shown.failed());
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", load);
  } else {
    load();
  }
})();
