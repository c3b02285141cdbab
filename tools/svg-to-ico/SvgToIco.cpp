// Draws an SVG picture at the sizes Windows asks an icon for and writes them into one .ico
// file, each size stored as a PNG image (which Windows reads since Vista).
//   svg_to_ico PICTURE.svg ICON.ico
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <array>
#include <cstdio>

namespace {

// The order here is the order of both the directory entries and the images in the file. No side
// may exceed 256, because an entry holds each side in a single byte.
constexpr std::array iconSizes{16, 20, 24, 32, 40, 48, 64, 256};

QByteArray drawnPng(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the parts the picture leaves
    // bare would show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void appendLe16(QByteArray& out, quint16 value) {
    // Swapping before the raw copy gives the same bytes on every host: 1 is written as 01 00.
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void appendLe32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// ICONDIR, one ICONDIRENTRY per image, then the images; a size of 256 is written as 0.
QByteArray iconFile(const std::array<QByteArray, iconSizes.size()>& pngs) {
    constexpr quint32 headerSize = 6;
    constexpr quint32 entrySize = 16;
    QByteArray out;
    // Reserved word, then type 1, which marks an icon rather than a cursor.
    appendLe16(out, 0);
    appendLe16(out, 1);
    appendLe16(out, static_cast<quint16>(iconSizes.size()));
    // Image data starts right after the directory: with eight sizes, 6 + 16 * 8 = 134.
    quint32 offset = headerSize + entrySize * static_cast<quint32>(iconSizes.size());
    for (std::size_t i = 0; i < iconSizes.size(); ++i) {
        const auto side = static_cast<char>(iconSizes[i] >= 256 ? 0 : iconSizes[i]);
        out.append(side).append(side).append('\0').append('\0');
        // One colour plane, 32 bits per pixel.
        appendLe16(out, 1);
        appendLe16(out, 32);
        appendLe32(out, static_cast<quint32>(pngs[i].size()));
        appendLe32(out, offset);
        // If the first PNG takes 500 bytes, the second starts at 634. This holds only while the
        // images are appended below in the same order and without padding.
        offset += static_cast<quint32>(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.append(png);
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg_to_ico PICTURE.svg ICON.ico\n");
        return 2;
    }
    // Must precede the application object, which loads its platform plugin on construction;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_to_ico: cannot read the picture %s\n", argv[1]);
        return 1;
    }
    std::array<QByteArray, iconSizes.size()> pngs;
    for (std::size_t i = 0; i < iconSizes.size(); ++i)
        pngs[i] = drawnPng(renderer, iconSizes[i]);
    QSaveFile icon{QString::fromLocal8Bit(argv[2])};
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing icon as it was.
    if (!icon.open(QIODevice::WriteOnly) || icon.write(iconFile(pngs)) < 0 || !icon.commit()) {
        std::fprintf(stderr, "svg_to_ico: cannot write %s: %s\n", argv[2],
                     qPrintable(icon.errorString()));
        return 1;
    }
    return 0;
}
