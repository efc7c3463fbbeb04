# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""JPL's DE405 as Debian ships it (casacore-data-jpl-de405), for skyfield.

The casacore table holds one record a row: column MJD, the record's first
day (TDB), and column x, its Chebyshev coefficients in JPL's usual layout
(the two dates left out), described by the table's keywords. This reads
it with python3-casacore and gives skyfield the bodies an apparent place of
the Sun needs: the Sun, the Earth (from the Earth-Moon barycentre and the
Moon), and Jupiter's and Saturn's barycentres, whose masses deflect light.

    from de405 import load_de405
    eph = load_de405()
    earth, sun = eph["earth"], eph["sun"]
"""
import numpy as np
from casacore.tables import table
from skyfield.vectorlib import VectorFunction

TABLE = "/usr/share/casacore/data/ephemerides/DE405"
# JPL's numbering of the bodies in a record: Mercury 1 ... Moon 10, Sun 11.
EMB, JUPITER, SATURN, MOON, SUN = 3, 5, 6, 10, 11


class DE405:
    def __init__(self, path=TABLE):
        t = table(path, ack=False)
        keywords = t.getkeywords()
        layout = np.array(t.getcolkeywords("x")["Description"]).reshape(3, 13)
        self.offsets, self.counts, self.subintervals = layout
        self.start = t.getcol("MJD") + 2400000.5  # Julian days, TDB
        self.coefficients = np.array([t.getcell("x", i) for i in range(t.nrows())])
        self.span = float(keywords["dMJD"])
        self.au = float(keywords["AU"])
        self.emrat = float(keywords["EMRAT"])
        self.first, self.last = self.start[0], self.start[-1] + self.span
        t.close()
        self.bodies = {
            "sun": _Body(self, [(SUN, 1.0)], 10),
            "earth": _Body(self, [(EMB, 1.0), (MOON, -1.0 / (1.0 + self.emrat))], 399),
            "jupiter barycenter": _Body(self, [(JUPITER, 1.0)], 5),
            "saturn barycenter": _Body(self, [(SATURN, 1.0)], 6),
        }
        for body in self.bodies.values():
            body.ephemeris = self

    def __getitem__(self, name):
        return self.bodies[name]

    def state(self, body, jd):
        """Position (km) and velocity (km a day) of a body of the record
        layout, each (3, n), at Julian days (TDB)."""
        jd = np.atleast_1d(np.asarray(jd, dtype=float))
        if np.any(jd < self.first) or np.any(jd > self.last):
            raise ValueError("DE405 here covers %.1f to %.1f only" % (self.first, self.last))
        record = np.minimum(((jd - self.first) // self.span).astype(int), len(self.start) - 1)
        offset = self.offsets[body - 1] - 3  # 1-based, after two dates
        count = self.counts[body - 1]
        parts = self.subintervals[body - 1]
        length = self.span / parts
        within = jd - self.start[record]
        part = np.minimum((within // length).astype(int), parts - 1)
        x = 2.0 * (within - part * length) / length - 1.0
        # Each date's coefficients, (n, 3, count), and the Chebyshev
        # polynomials and their derivatives at its x, (count, n).
        first = offset + part * 3 * count
        columns = first[:, None, None] + np.arange(3)[None, :, None] * count + np.arange(count)
        c = self.coefficients[record[:, None, None], columns]
        t = np.empty((count, len(jd)))
        dt = np.empty((count, len(jd)))
        t[0], dt[0] = 1.0, 0.0
        if count > 1:
            t[1], dt[1] = x, 1.0
        for k in range(2, count):
            t[k] = 2.0 * x * t[k - 1] - t[k - 2]
            dt[k] = 2.0 * t[k - 1] + 2.0 * x * dt[k - 1] - dt[k - 2]
        position = np.einsum("nak,kn->an", c, t)
        velocity = np.einsum("nak,kn->an", c, dt) * 2.0 / length
        return position, velocity


class _Body(VectorFunction):
    """A body's barycentric place, summed from records (body, weight)."""
    center = 0

    def __init__(self, de, parts, target):
        self.de = de
        self.parts = parts
        self.target = target
        self.center_name = "solar system barycenter"
        self.target_name = str(target)

    def _at(self, t):
        jd = t.whole + t.tdb_fraction
        position = 0.0
        velocity = 0.0
        for body, weight in self.parts:
            p, v = self.de.state(body, jd)
            position = position + weight * p
            velocity = velocity + weight * v
        shape = np.shape(jd)
        position = (position / self.de.au).reshape((3,) + shape)
        velocity = (velocity / self.de.au).reshape((3,) + shape)
        return position, velocity, None, None


def load_de405():
    return DE405()
