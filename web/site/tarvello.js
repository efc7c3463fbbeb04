// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The page's part: today's date at the start, its results at once, "Calcul"
// (or Enter in the field) for the date shown, a refusal said beside the
// field, and the new results said once to screen readers.
"use strict";

(() => {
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

  function start(core, separator) {
    const field = document.getElementById("datepick");
    const form = document.getElementById("form");
    const refusal = document.getElementById("refusal");
    const label1 = document.getElementById("Label1");
    const label2 = document.getElementById("Label2");
    const announce = document.getElementById("announce");

    // One message at a time in the one live region; the same text twice is
    // still said twice.
    function say(text) {
      announce.textContent = "";
      window.setTimeout(() => {
        announce.textContent = text;
      }, 50);
    }

    function refuse(reason) {
      refusal.textContent = reason;
      refusal.hidden = false;
      field.setAttribute("aria-invalid", "true");
      say(reason);
    }

    function clearRefusal() {
      refusal.hidden = true;
      refusal.textContent = "";
      field.removeAttribute("aria-invalid");
    }

    function position(year, month, day) {
      const place = core._malloc(16);
      try {
        if (core._tarvello_position(year, month, day, place) !== 0) {
          return null;
        }
        return [core.getValue(place, "double"), core.getValue(place + 8, "double")];
      } finally {
        core._free(place);
      }
    }

    // The date shown, calculated; or refused, the results left as they were.
    function calculate() {
      const match = /^(\d{4,6})-(\d{2})-(\d{2})$/.exec(field.value);
      if (!match) {
        refuse("Aucune date\u00A0: saisissez le jour, le mois et l’année.");
        return;
      }
      const [year, month, day] = match.slice(1).map(Number);
      const reason = core.ccall("tarvello_refusal", "string", ["number", "number", "number"], [year, month, day]);
      if (reason) {
        refuse(reason);
        return;
      }
      const place = position(year, month, day);
      if (!place) {
        refuse("Le calcul est impossible pour cette date.");
        return;
      }
      const declination = core.ccall("tarvello_declination_text", "string", ["number", "string"], [place[0], separator]);
      const ascension = core.ccall("tarvello_right_ascension_text", "string", ["number"], [place[1]]);
      clearRefusal();
      label1.value = declination;
      label2.value = ascension;
      say(`Déclinaison ${declination}, ascension droite ${ascension}`);
    }

    form.addEventListener("submit", (event) => {
      event.preventDefault();
      calculate();
    });
    // A refused date mended: the refusal goes; "Calcul" then calculates.
    field.addEventListener("input", () => {
      if (!refusal.hidden && field.value) {
        clearRefusal();
      }
    });
    field.value = todayText();
    calculate();
    document.documentElement.dataset.ready = "true";
    // For the load-time benchmark: when the first results are there.
    performance.mark("tarvello-first-result");
  }

  function load() {
    // The module, loading since the page's head asked for it (or since
    // now, in the single file); the locale's data is read meanwhile.
    const loading = window.tarvelloCore || TarvelloCore();
    const separator = decimalSeparator();
    loading.then((core) => {
      start(core, separator);
      // The files kept for offline use once the page is up, so that their
      // fetching never delays the first results.
      if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
      }
    });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", load);
  } else {
    load();
  }
})();
