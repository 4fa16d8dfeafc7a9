// artsheet OUT.png: draws every image of the program's art table, scaled to
// fit a cell, with its kind, id, size and note beneath, on one sheet.
// artsheet --icon SIZE OUT.png: draws the program's icon alone at SIZE x SIZE
// (the build makes the desktop's icons with it).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/RuntimeFolder.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"

namespace {

constexpr int kCell = 420;  // square area an image is fitted into
constexpr int kLabel = 40;  // text lines under it
constexpr int kMargin = 16;
constexpr int kColumns = 3;

QString Label(const ArtEntry& e) {
    return QStringLiteral("%1 %2   %3 x %4\n%5")
        .arg(QString::fromUtf8(KindName(e.kind).data()))
        .arg(e.id)
        .arg(e.width)
        .arg(e.height)
        .arg(QString::fromUtf8(e.note.data(), static_cast<qsizetype>(e.note.size())));
}

int Usage() {
    std::fprintf(stderr, "usage: artsheet OUT.png\n       artsheet --icon SIZE OUT.png\n");
    return 2;
}

// The icon at size x size into path.
int DrawIcon(const char* sizeText, const char* path) {
    char* end = nullptr;
    const long size = std::strtol(sizeText, &end, 10);
    if (end == sizeText || *end != '\0' || size < 16 || size > 1024) {
        std::fprintf(stderr, "artsheet: the icon size must be 16..1024, not %s\n", sizeText);
        return Usage();
    }
    const int side = static_cast<int>(size);
    const QImage icon =
        ResourceStore::Instance().RenderAt(ResKind::Icon, kProgramIconId, QSize(side, side));
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(path), "PNG")) {
        std::fprintf(stderr, "artsheet: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Before Qt looks for it, as the program does.
    SetRuntimeFolderWhenUnset();
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--icon") {
        return DrawIcon(argv[2], argv[3]);
    }
    if (argc != 2) {
        return Usage();
    }
    const ResourceStore& store = ResourceStore::Instance();
    const auto entries = store.Entries();
    const int count = static_cast<int>(entries.size());
    const int rows = (count + kColumns - 1) / kColumns;
    QImage sheet(kMargin + kColumns * (kCell + kMargin),
                 kMargin + rows * (kCell + kLabel + kMargin), QImage::Format_RGB32);
    sheet.fill(QColor(0x60, 0x64, 0x6A));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < count; ++i) {
        const ArtEntry& e = entries[static_cast<std::size_t>(i)];
        const QRect cell(kMargin + (i % kColumns) * (kCell + kMargin),
                         kMargin + (i / kColumns) * (kCell + kLabel + kMargin), kCell, kCell);
        const QImage image = store.Render(e.kind, e.id);
        // Small images are enlarged by whole steps so their pixels stay visible.
        const double fit = std::min(double(kCell) / e.width, double(kCell) / e.height);
        const double scale = fit >= 1 ? std::min(std::floor(fit), 4.0) : fit;
        const QSize shown(int(e.width * scale), int(e.height * scale));
        const QRect target(cell.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        p.fillRect(cell, QColor(0x4A, 0x4E, 0x54));
        p.drawImage(target, image);
        p.setPen(Qt::white);
        p.setFont(ArialFont(14));
        p.drawText(QRect(cell.left(), cell.bottom() + 4, kCell, kLabel),
                   Qt::AlignLeft | Qt::AlignTop, Label(e));
    }
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "artsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%d images -> %s\n", count, argv[1]);
    return 0;
}
