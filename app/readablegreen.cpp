// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "readablegreen.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvello {

namespace {

constexpr double Needed = 4.5;

// The relative luminance of a colour, from its sRGB components.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The contrast ratio of two luminances.
double RatioOf(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + t * (b.redF() - a.redF())),
                            float(a.greenF() + t * (b.greenF() - a.greenF())),
                            float(a.blueF() + t * (b.blueF() - a.blueF())));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    return RatioOf(Luminance(a), Luminance(b));
}

namespace {

// How far one character drawn in FONT and TEXT's colour on FACE stands from
// the face: the contrast ratio of its farthest pixel.
double CharacterContrast(QChar c, const QFont& font, const QColor& text, const QColor& face,
                         qreal devicePixelRatio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.maxWidth() + 4, metrics.height() + 4);
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(face);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(QRect(QPoint(), size), Qt::AlignCenter, QString(c));
    }
    // Each colour drawn reckoned once: most pixels are the face, and the
    // smoothed strokes hold a few dozen colours.
    const double faceLuminance = Luminance(face);
    QHash<QRgb, double> ratios;
    double farthest = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            auto known = ratios.constFind(line[x]);
            if (known == ratios.constEnd()) {
                known = ratios.insert(line[x], RatioOf(Luminance(QColor(line[x])), faceLuminance));
            }
            farthest = std::max(farthest, known.value());
        }
    }
    return farthest;
}

// The digit whose strokes reach least far from the face: every result
// holds a digit, and a text reaches at least as far as each of its
// characters.
QChar WeakestDigit(const QFont& font, const QColor& text, const QColor& face,
                   qreal devicePixelRatio) {
    QChar weakest = u'0';
    double least = 22.0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const double reached = CharacterContrast(digit, font, text, face, devicePixelRatio);
        if (reached < least) {
            least = reached;
            weakest = digit;
        }
    }
    return weakest;
}

} // namespace

double DrawnContrast(const QFont& font, const QColor& text, const QColor& face,
                     qreal devicePixelRatio) {
    return CharacterContrast(WeakestDigit(font, text, face, devicePixelRatio), font, text, face,
                             devicePixelRatio);
}

QColor PaintedFace(QWidget* widget, QPoint at) {
    widget->ensurePolished();
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(widget->palette().color(widget->backgroundRole()));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QPoint inside(std::clamp(at.x(), 0, image.width() - 1),
                        std::clamp(at.y(), 0, image.height() - 1));
    return image.pixelColor(inside);
}

QColor ReadableGreen(const QColor& designed, const QColor& face, const QFont& font,
                     qreal devicePixelRatio) {
    // The same face, font and scale give the same green: worked out once.
    static QHash<QString, QColor> known;
    const QString key = face.name() + font.key() + QString::number(devicePixelRatio);
    if (const auto found = known.constFind(key); found != known.constEnd()) {
        return *found;
    }
    // The strokes' shapes do not change with their colour: the weakest digit
    // stands for all of them.
    const QChar weakest = WeakestDigit(font, designed, face, devicePixelRatio);
    const auto read = [&](const QColor& green) {
        return CharacterContrast(weakest, font, green, face, devicePixelRatio) >= Needed;
    };
    QColor chosen = designed;
    if (!read(designed)) {
        constexpr QColor Pale{160, 255, 160};
        const auto darker = [&](double t) { return Mix(designed, Qt::black, t); };
        const auto paler = [&](double t) {
            return t <= 0.5 ? Mix(designed, Pale, 2 * t) : Mix(Pale, Qt::white, 2 * t - 1);
        };
        // Along a way, the first green that is read: the contrast grows
        // along it, so halving the way finds it.
        const auto firstRead = [&](const auto& way) -> std::optional<QColor> {
            if (!read(way(1.0))) {
                return std::nullopt;
            }
            double unread = 0.0;
            double readAt = 1.0;
            while (readAt - unread > 1.0 / 512) {
                const double middle = (unread + readAt) / 2;
                (read(way(middle)) ? readAt : unread) = middle;
            }
            return way(readAt);
        };
        // Darker on a face lighter than the green, paler on a darker one;
        // the other way where that one cannot reach (black or white always
        // stands at 4.5:1 from one face or the other).
        const bool darkFirst = ContrastRatio(face, Qt::black) > ContrastRatio(face, Qt::white);
        std::optional<QColor> found = darkFirst ? firstRead(darker) : firstRead(paler);
        if (!found) {
            found = darkFirst ? firstRead(paler) : firstRead(darker);
        }
        chosen = found.value_or(darkFirst ? QColor(Qt::black) : QColor(Qt::white));
    }
    known.insert(key, chosen);
    return chosen;
}

QColor NearestReadable(const QColor& colour, const QColor& towards, const QColor& face,
                       double needed) {
    if (ContrastRatio(colour, face) >= needed) {
        return colour;
    }
    if (ContrastRatio(towards, face) < needed) {
        return towards;
    }
    // The contrast grows along the way: halving it finds the first colour.
    double unread = 0.0;
    double readAt = 1.0;
    while (readAt - unread > 1.0 / 512) {
        const double middle = (unread + readAt) / 2;
        (ContrastRatio(Mix(colour, towards, middle), face) >= needed ? readAt : unread) = middle;
    }
    return Mix(colour, towards, readAt);
}

} // namespace tarvello
