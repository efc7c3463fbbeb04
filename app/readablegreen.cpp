// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "readablegreen.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace tarvello {

namespace {

constexpr double Needed = 4.5;
// Where a green must be found, the contrast it is found for.
constexpr double Aimed = 4.55;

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

// The ten digits drawn in one font, each at the places it may fall on
// between two pixels (a glyph's smoothing changes with them), side by side
// in one picture, a cell each: shaped once, drawn again for each colour.
class DigitPicture {
public:
    DigitPicture(const QFont& font, qreal devicePixelRatio) : ratio_(devicePixelRatio) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            widest = std::max(widest, metrics.boundingRect(QChar(digit)).width());
        }
        // Each cell a whole number of device pixels wide, so that none
        // straddles another's.
        cellPixels_ = static_cast<int>(std::ceil((widest + 6) * ratio_));
        heightPixels_ = static_cast<int>(std::ceil((metrics.height() + 4) * ratio_));
        const QRawFont raw = QRawFont::fromFont(font);
        const QList<quint32> digits = raw.glyphIndexesForString(QStringLiteral("0123456789"));
        QList<quint32> glyphs;
        QList<QPointF> places;
        for (int i = 0; i < Cells; ++i) {
            glyphs.append(digits.value(i / Places));
            places.append(
                QPointF(i * cellPixels_ / ratio_ + 2 + static_cast<double>(i % Places) / Places,
                        2 + metrics.ascent()));
        }
        run_.setRawFont(raw);
        run_.setGlyphIndexes(glyphs);
        run_.setPositions(places);
    }

    // How far each digit drawn in TEXT's colour on FACE stands from it: the
    // contrast ratio of its farthest pixel, at the least of its places.
    std::array<double, 10> Contrasts(const QColor& text, const QColor& face) const {
        QImage image(Cells * cellPixels_, heightPixels_, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio_);
        image.fill(face);
        {
            QPainter painter(&image);
            painter.setPen(text);
            painter.drawGlyphRun(QPointF(), run_);
        }
        const QRgb facePixel = image.pixel(0, 0);
        const double faceLuminance = PixelLuminance(facePixel);
        std::array<double, Cells> farthest;
        farthest.fill(1.0);
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < Cells * cellPixels_; ++x) {
                if (line[x] != facePixel) {
                    double& reached = farthest[static_cast<std::size_t>(x / cellPixels_)];
                    reached = std::max(reached, RatioOf(PixelLuminance(line[x]), faceLuminance));
                }
            }
        }
        std::array<double, 10> digits;
        digits.fill(22.0);
        for (std::size_t i = 0; i < farthest.size(); ++i) {
            digits[i / Places] = std::min(digits[i / Places], farthest[i]);
        }
        return digits;
    }

    // The least of them: the digit drawn weakest in that colour.
    double Weakest(const QColor& text, const QColor& face) const {
        const std::array<double, 10> digits = Contrasts(text, face);
        return *std::min_element(digits.begin(), digits.end());
    }

private:
    static constexpr int Places = 4; // a quarter of a pixel apart
    static constexpr int Cells = 10 * Places;

    // A pixel's luminance from its channels' linear values, looked up.
    static double PixelLuminance(QRgb pixel) {
        static const std::array<double, 256> Linear = [] {
            std::array<double, 256> values{};
            for (std::size_t i = 0; i < values.size(); ++i) {
                const double c = static_cast<double>(i) / 255.0;
                values[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            }
            return values;
        }();
        return 0.2126 * Linear[static_cast<std::size_t>(qRed(pixel))] +
               0.7152 * Linear[static_cast<std::size_t>(qGreen(pixel))] +
               0.0722 * Linear[static_cast<std::size_t>(qBlue(pixel))];
    }

    qreal ratio_;
    int cellPixels_ = 0;
    int heightPixels_ = 0;
    QGlyphRun run_;
};

} // namespace

double DrawnContrast(const QFont& font, const QColor& text, const QColor& face,
                     qreal devicePixelRatio) {
    return DigitPicture(font, devicePixelRatio).Weakest(text, face);
}

QColor PaintedFace(QWidget* widget, QPoint at) {
    widget->ensurePolished();
    // That one pixel painted, not the whole widget.
    const QPoint inside(std::clamp(at.x(), 0, std::max(0, widget->width() - 1)),
                        std::clamp(at.y(), 0, std::max(0, widget->height() - 1)));
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(widget->palette().color(widget->backgroundRole()));
    widget->render(&image, QPoint(), QRegion(QRect(inside, QSize(1, 1))),
                   QWidget::DrawWindowBackground);
    return image.pixelColor(0, 0);
}

QColor ReadableGreen(const QColor& designed, const QColor& face, const QFont& font,
                     qreal devicePixelRatio) {
    // The same face, font and scale give the same green: worked out once.
    static QHash<QString, QColor> known;
    const QString key = face.name() + font.key() + QString::number(devicePixelRatio);
    if (const auto found = known.constFind(key); found != known.constEnd()) {
        return *found;
    }
    // Each colour reckoned by the digit it draws weakest: which digit that is
    // changes with the colour. A green found on the way is one that reaches
    // a little beyond the rule, so that rounding in drawing does not take
    // it back under.
    const DigitPicture digits(font, devicePixelRatio);
    const double designedReaches = digits.Weakest(designed, face);
    QColor chosen = designed;
    if (designedReaches < Needed) {
        constexpr QColor Pale{160, 255, 160};
        const auto darker = [&](double t) { return Mix(designed, Qt::black, t); };
        const auto paler = [&](double t) {
            return t <= 0.5 ? Mix(designed, Pale, 2 * t) : Mix(Pale, Qt::white, 2 * t - 1);
        };
        // Along a way, in steps of 1/128, the first green that reaches the
        // aim. The contrast grows along it, nearly in proportion: each guess
        // is where the straight line between the nearest greens known to
        // fall short and to reach would meet the aim, which takes a few
        // pictures where halving the way took eight.
        constexpr int Steps = 128;
        const auto firstRead = [&](const auto& way) -> std::optional<QColor> {
            int unread = 0;
            int readAt = Steps;
            double unreadReaches = designedReaches;
            double readReaches = digits.Weakest(way(1.0), face);
            if (readReaches < Aimed) {
                return std::nullopt;
            }
            while (readAt - unread > 1) {
                const double share = (Aimed - unreadReaches) / (readReaches - unreadReaches);
                const int guess =
                    std::clamp(unread + static_cast<int>(std::ceil(share * (readAt - unread))),
                               unread + 1, readAt - 1);
                const double reached = digits.Weakest(way(double(guess) / Steps), face);
                if (reached >= Aimed) {
                    readAt = guess;
                    readReaches = reached;
                } else {
                    unread = guess;
                    unreadReaches = reached;
                }
            }
            return way(double(readAt) / Steps);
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
    while (readAt - unread > 1.0 / 128) {
        const double middle = (unread + readAt) / 2;
        (ContrastRatio(Mix(colour, towards, middle), face) >= needed ? readAt : unread) = middle;
    }
    return Mix(colour, towards, readAt);
}

} // namespace tarvello
