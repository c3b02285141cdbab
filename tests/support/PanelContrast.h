#pragma once

// How well a tray picture stands out from the panel it is drawn on. A pixel of the picture
// stands out when, laid over the panel, its colour and the panel's are at least 3:1 apart in
// WCAG's contrast ratio of relative luminances (the least that WCAG asks of the parts of a
// graphical object needed to understand it). No one colour is 3:1 apart from both a dark grey
// and a light grey panel, so a picture that reads on both carries dark and light parts: on a
// dark panel its light parts stand out, on a light panel its dark ones.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace panel_contrast {

// The panels a tray picture must read on: black, two dark greys and two light greys such as
// desktop themes give their panels, and white.
inline const QColor kPanels[] = {QColor(0x00, 0x00, 0x00), QColor(0x2e, 0x34, 0x36),
                                 QColor(0x30, 0x30, 0x30), QColor(0xd6, 0xd6, 0xd6),
                                 QColor(0xef, 0xf0, 0xf1), QColor(0xff, 0xff, 0xff)};

// The sizes trays draw their icons at.
inline constexpr int kTraySizes[] = {16, 22, 24, 32};

inline constexpr double kLeastContrast = 3.0;

inline double LinearChannel(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double RelativeLuminance(QRgb rgb) {
    return 0.2126 * LinearChannel(qRed(rgb)) + 0.7152 * LinearChannel(qGreen(rgb)) +
           0.0722 * LinearChannel(qBlue(rgb));
}

inline double ContrastRatio(QRgb a, QRgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The picture as a tray draws it: SIZE px square, over a panel of one colour.
inline QImage OverPanel(const QIcon& picture, int size, const QColor& panel) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(panel);
    QPainter painter(&image);
    picture.paint(&painter, image.rect());
    painter.end();
    return image;
}

// The share (0 to 1) of the picture's pixels that stand out from the panel. The picture's
// pixels are those it covers at least half; none gives 0.
inline double HighContrastShare(const QIcon& picture, int size, const QColor& panel) {
    const QImage coverage =
        picture.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = OverPanel(picture, size, panel);
    int covered = 0;
    int standingOut = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (qAlpha(coverage.pixel(x, y)) < 128)
                continue;
            ++covered;
            if (ContrastRatio(drawn.pixel(x, y), panel.rgb()) >= kLeastContrast)
                ++standingOut;
        }
    }
    return covered == 0 ? 0.0 : static_cast<double>(standingOut) / covered;
}

// How far apart two pictures of one size look to someone who sees no colour: the mean
// difference of their greys (0 to 255), pixel by pixel.
inline double MeanGreyDistance(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

} // namespace panel_contrast
