// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The results' green: the designed one where it can be read on the face it
// is drawn on, else the green nearest it that can. Read means that the
// text as drawn stands at 4.5:1 from the face: its farthest pixel, not only
// its colour, since a small font's strokes are smoothed into the face.
#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace tarvello {

// The contrast ratio of two colours, as accessibility rules reckon it
// (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// How far text drawn in FONT and TEXT's colour on FACE stands from the face,
// at DEVICEPIXELRATIO: the contrast ratio of its farthest pixel, for the
// digit that reaches least far.
double DrawnContrast(const QFont& font, const QColor& text, const QColor& face,
                     qreal devicePixelRatio);

// The colour WIDGET's style paints under the point AT (in WIDGET's own
// coordinates), its children left out.
QColor PaintedFace(QWidget* widget, QPoint at);

// DESIGNED where text in it, drawn in FONT, stands at 4.5:1 from FACE;
// else the green nearest it that does: darker (towards black) on a face
// lighter than the middle, paler (towards a pale green, then white) on a
// darker one, or the other way where that one cannot reach.
QColor ReadableGreen(const QColor& designed, const QColor& face, const QFont& font,
                     qreal devicePixelRatio);

// COLOUR where it stands at NEEDED:1 from FACE as a colour (a mark, a line:
// no small text's smoothing); else the first colour on the way from it to
// TOWARDS that does, or TOWARDS itself where none on the way does.
QColor NearestReadable(const QColor& colour, const QColor& towards, const QColor& face,
                       double needed);

} // namespace tarvello
