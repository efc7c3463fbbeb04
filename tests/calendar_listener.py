#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""What a screen reader is told as the calendar is walked by keys.

Listens on the real AT-SPI bus to the program's focus events while real keys
(xdotool) open the calendar and move through it, and checks that each move's
focus event names the day it selects, as people say it; then that each press
of the next month's button is said once, with the day chosen, and no day is
said as focused while the button has the focus. The days are
reckoned here from the keys, by the calendar's rules (a day, a week, a month,
the month's first and last day), from the day the program opens on.

    calendar_listener.py PROGRAM   (started on 2024-12-21 by faketime)
"""
import os
import signal
import subprocess
import sys
import tempfile
import time
from datetime import date, timedelta

import pyatspi
from gi.repository import GLib

MONTHS = ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août",
          "septembre", "octobre", "novembre", "décembre"]
WEEKDAYS = ["lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"]


def said(day):
    return f"{WEEKDAYS[day.weekday()]} {day.day} {MONTHS[day.month - 1]} {day.year}"


def add_months(day, months):
    month = day.month - 1 + months
    year = day.year + month // 12
    month = month % 12 + 1
    last = (date(year + month // 12, month % 12 + 1, 1) - timedelta(days=1)).day
    return date(year, month, min(day.day, last))


def last_day(day):
    return add_months(day.replace(day=1), 1) - timedelta(days=1)


START = date(2024, 12, 21)
# Each key, and the day it selects from the one before.
MOVES = [
    ("Right", lambda d: d + timedelta(days=1)),
    ("Down", lambda d: d + timedelta(days=7)),
    ("Page_Down", lambda d: add_months(d, 1)),
    ("Home", lambda d: d.replace(day=1)),
    ("End", last_day),
    ("Left", lambda d: d - timedelta(days=1)),
    ("Page_Up", lambda d: add_months(d, -1)),
    ("Up", lambda d: d - timedelta(days=7)),
    ("Page_Up", lambda d: add_months(d, -1)),
    ("Right", lambda d: d + timedelta(days=1)),
]


def main():
    program = sys.argv[1]
    errors = tempfile.TemporaryFile("w+")
    env = dict(os.environ, LC_ALL="fr_FR.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    # In a process group of its own: faketime runs the program as its child.
    child = subprocess.Popen(["faketime", "2024-12-21 10:00:00", program], env=env, stderr=errors,
                             start_new_session=True)
    heard = []
    failures = []

    def on_focus(event):
        if event.detail1 != 1:
            return
        try:
            if event.host_application.name != "Tarvello":
                return
            heard.append(event.source.name)
        except Exception:  # an object gone already
            pass

    notices = []

    def on_showing(event):
        if event.detail1 != 1:
            return
        try:
            if event.host_application.name == "Tarvello" and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                # Its name as it is now, not as the bus's cache last had it.
                event.source.clear_cache()
                notices.append(event.source.name)
        except Exception:  # an object gone already
            pass

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    steps = [("Tab", None), ("F4", said(START))]
    day = START
    for key, move in MOVES:
        day = move(day)
        steps.append((key, said(day)))
    # The month buttons: each press says the month shown and the day chosen
    # in it, once, and nothing of the days is said while the button has the
    # focus; back in the days, the day chosen.
    steps += [("Tab", "Mois précédent"), ("Tab", "Mois suivant")]
    for _ in range(3):
        day = add_months(day, 1)
        steps.append(("space", ("notice", f"{MONTHS[day.month - 1]} {day.year}, jour choisi : {said(day)}")))
    steps += [("shift+Tab", "Mois précédent"), ("shift+Tab", said(day))]
    steps.append(("Escape", "Date"))

    def wait_for_window():
        for _ in range(150):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "quatoriales du Soleil"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        return None

    def run():
        window = wait_for_window()
        if window is None:
            failures.append("no window")
            print("FAIL: no window")
            pyatspi.Registry.stop()
            return False
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
        time.sleep(1.0)
        pending = list(steps)

        def step():
            if not pending:
                pyatspi.Registry.stop()
                return False
            key, want = pending.pop(0)
            heard.clear()
            notices.clear()
            subprocess.run(["xdotool", "key", key], check=True)
            deadline = time.monotonic() + 3.0
            notice = want[1] if isinstance(want, tuple) else None

            def check():
                if notice is not None:
                    # The notice once, and no focus heard with it, for a
                    # second after.
                    if time.monotonic() < deadline - 2.0:
                        return True
                    if notices == [notice] and not heard:
                        print(f"PASS: {key}: notification {notice}")
                    else:
                        failures.append(f"{key}: notifications {notices!r}, focus {heard!r}, wanted {notice!r} alone")
                        print(f"FAIL: {failures[-1]}")
                    GLib.timeout_add(150, step)
                    return False
                if want is None or (heard and heard[-1] == want):
                    print(f"PASS: {key}: {heard[-1] if heard else '(no check)'}")
                    GLib.timeout_add(150, step)
                    return False
                if time.monotonic() > deadline:
                    failures.append(f"{key}: heard {heard!r}, wanted {want!r}")
                    print(f"FAIL: {key}: heard {heard!r}, wanted {want!r}")
                    GLib.timeout_add(150, step)
                    return False
                return True

            GLib.timeout_add(50, check)
            return False

        GLib.timeout_add(100, step)
        return False

    GLib.timeout_add(200, run)
    GLib.timeout_add(60000, lambda: (failures.append("timed out"), pyatspi.Registry.stop()))
    pyatspi.Registry.start()
    os.killpg(child.pid, signal.SIGTERM)
    child.wait()
    errors.seek(0)
    warnings = [line for line in errors if "Cannot create accessible child" in line]
    if warnings:
        failures.append(f"Qt could not name a child {len(warnings)} times: {warnings[0].strip()}")
        print(f"FAIL: {failures[-1]}")
    print("all heard" if not failures else f"{len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
