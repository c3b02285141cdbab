// Measures how well sets of tray pictures read on light and dark panels, and how far apart the
// three pictures of a set look, so that two sets (the pictures before and after a change) can
// be compared side by side; scripts/measure-tray-contrast.sh runs it.
//   tray_contrast NAME=FOLDER...
// Each FOLDER holds on.svg, off.svg and run.svg. Prints, for each set, picture and tray size,
// the share of the picture's pixels that stand out from each panel by 3:1 or more (in per
// cent), and for each pair of pictures the least mean grey and colour distance over all
// panels and sizes.
#include "PanelContrast.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr std::array kPictureNames{"on", "off", "run"};

struct PictureSet {
    QString name;
    std::array<QIcon, kPictureNames.size()> pictures;
};

double MeanColourDistance(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::hypot(qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q));
        }
    }
    return sum / (a.width() * a.height());
}

void PrintContrast(const PictureSet& set) {
    std::printf("\n%s: share of the picture's pixels 3:1 or more apart from the panel (%%)\n",
                qPrintable(set.name));
    std::printf("%-8s %4s", "picture", "px");
    for (const QColor& panel : panel_contrast::kPanels)
        std::printf(" %8s", qPrintable(panel.name()));
    std::printf(" %8s\n", "least");
    for (std::size_t i = 0; i < kPictureNames.size(); ++i) {
        for (int size : panel_contrast::kTraySizes) {
            std::printf("%-8s %4d", kPictureNames[i], size);
            double least = 1;
            for (const QColor& panel : panel_contrast::kPanels) {
                const double share =
                    panel_contrast::HighContrastShare(set.pictures[i], size, panel);
                least = std::min(least, share);
                std::printf(" %8.0f", 100 * share);
            }
            std::printf(" %8.0f\n", 100 * least);
        }
    }
}

void PrintDistances(const PictureSet& set) {
    std::printf("\n%s: least mean distance between two pictures over all panels and sizes "
                "(0-255 grey, 0-441 colour)\n",
                qPrintable(set.name));
    std::printf("%-10s %6s %7s\n", "pictures", "grey", "colour");
    for (std::size_t i = 0; i < kPictureNames.size(); ++i) {
        for (std::size_t j = i + 1; j < kPictureNames.size(); ++j) {
            double grey = std::numeric_limits<double>::max();
            double colour = std::numeric_limits<double>::max();
            for (const QColor& panel : panel_contrast::kPanels) {
                for (int size : panel_contrast::kTraySizes) {
                    const QImage a = panel_contrast::OverPanel(set.pictures[i], size, panel);
                    const QImage b = panel_contrast::OverPanel(set.pictures[j], size, panel);
                    grey = std::min(grey, panel_contrast::MeanGreyDistance(a, b));
                    colour = std::min(colour, MeanColourDistance(a, b));
                }
            }
            const QString pair = QStringLiteral("%1/%2").arg(kPictureNames[i], kPictureNames[j]);
            std::printf("%-10s %6.1f %7.1f\n", qPrintable(pair), grey, colour);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: tray_contrast NAME=FOLDER...\n");
        return 2;
    }
    for (const QString& argument : arguments) {
        const QString name = argument.section(QLatin1Char('='), 0, 0);
        const QString folder = argument.section(QLatin1Char('='), 1);
        PictureSet set{name, {}};
        for (std::size_t i = 0; i < kPictureNames.size(); ++i) {
            const QString file = folder + QLatin1Char('/') + QLatin1String(kPictureNames[i]) +
                                 QStringLiteral(".svg");
            if (!QFileInfo(file).isFile()) {
                std::fprintf(stderr, "tray_contrast: no picture %s\n", qPrintable(file));
                return 1;
            }
            set.pictures[i] = QIcon(file);
        }
        PrintContrast(set);
        PrintDistances(set);
    }
    return 0;
}
