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
  function watchYear(field) {
    const Moves = new Set(["Tab", "ArrowLeft", "ArrowRight", "Enter", "/", ".", "-", ",", " "]);
    const Modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta"]);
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
        untyped = tooLong || zeroMadeOne;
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

    field.addEventListener("keydown", (event) => {
      if (pending === "move") {
        restart();
      }
      if (Modifiers.has(event.key)) {
        return;
      }
      if (/^[0-9]$/.test(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey) {
        pending = Number(event.key);
      } else if (Moves.has(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey) {
        pending = "move";
      } else {
        pending = "edit";
      }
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
    });

    return {
      untyped: () => untyped,
      holding: () => holding,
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

  function page() {
    speak();
    const field = document.getElementById("datepick");
    const form = document.getElementById("form");
    const button = document.getElementById("Calcul");
    const refusal = document.getElementById("refusal");
    const notice = document.getElementById("notice");
    const labels = Tables.Results.map((result) => document.getElementById(result.id));
    const announce = document.getElementById("announce");
    const year = watchYear(field);
    let calculation = null;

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
    field.addEventListener("focus", () => {
      if (!refusal.hidden && !refocusing) {
        say(refusal.textContent);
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

    // Why the field's date cannot be calculated, or "" when it can.
    function refusalOf(date) {
      if (year.untyped()) {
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
      say(Tables.said(Texts, texts));
    }

    // However the date is sent, the field first takes what its parts hold
    // (a part still open to digits is taken only when the field is left),
    // so that the date calculated is the one it then shows.
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      if (!calculation) {
        return;
      }
      if (document.activeElement === field && year.holding()) {
        refocusing = true;
        field.blur();
        field.focus();
        refocusing = false;
      }
      calculate();
    });
    // A refused date mended: the refusal goes; "Calcul" then calculates.
    field.addEventListener("input", () => {
      if (!refusal.hidden && field.value && !year.untyped()) {
        clearRefusal();
      }
    });

    field.value = todayText();
    year.reset();
    const slow = window.setTimeout(() => showNotice(Texts.loading), LoadingNoticeMs);
    return {
      ready(core, separator) {
        window.clearTimeout(slow);
        showNotice("");
        calculation = calculator(core, separator);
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
