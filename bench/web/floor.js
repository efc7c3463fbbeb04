// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The load-time floor's script: in the page as served (its markup, style and
// module, loaded the same way), in place of the page's own script, a fixed
// text written where the first results go once the module is there.
"use strict";
window.tarvelloCore.then(() => {
  document.getElementById("Label1").value = "23,45 °";
  document.getElementById("Label2").value = "5 h 58 min";
  performance.mark("tarvello-first-result");
});
