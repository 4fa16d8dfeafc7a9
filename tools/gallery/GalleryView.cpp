/*
 * Finds a view by kind and name, sets the program's globals, makes it and shows it; with a shot,
 * one timer lets it paint and runs afterShown, a second lets that paint, then the window and its
 * open popups are saved and the loop exits.
 */
#include "tools/gallery/GalleryView.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cstdio>

#include "image/Flags.h"
#include "model/InitData.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/ShotFile.h"

namespace {

// Popups are windows of their own that widget.grab() leaves out, so each one still alive and
// visible is grabbed and drawn at its global position mapped into the widget.
bool SaveShot(GalleryShow& show, const QString& path) {
    QWidget& widget = *show.widget;
    QPixmap shot = widget.grab();
    QPainter painter(&shot);
    for (const QPointer<QWidget>& popup : show.popups) {
        if (popup && popup->isVisible()) {
            painter.drawPixmap(widget.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))),
                               popup->grab());
        }
    }
    painter.end();
    return SaveShotFile(shot, widget.size(), path);
}

// Each registered view as one line of format, given its kind and name.
void PrintViews(std::FILE* out, const char* format) {
    for (const auto& entry : GalleryRegistry::All()) {
        std::fprintf(out, format, qPrintable(entry.kind), qPrintable(entry.name));
    }
}

void ListViews() {
    std::fprintf(stderr, "gallery: known views:\n");
    PrintViews(stderr, "  --%s %s\n");
}

}  // namespace

int ListGalleryViews() {
    PrintViews(stdout, "%s %s\n");
    return 0;
}

int RunGalleryView(const QString& kind, const QString& name, bool chinese, const QString& shot) {
    const GalleryRegistry::Entry* entry = GalleryRegistry::Find(kind, name);
    if (!entry) {
        std::fprintf(stderr, "gallery: no %s named %s\n", qPrintable(kind), qPrintable(name));
        ListViews();
        return 2;
    }
    // The globals and language are set before make runs, since the makers read them.
    Init_Data();
    RegisterProgramTexts();
    CreateProgramFonts();
    g_bChinese = chinese ? 1 : 0;
    GalleryShow show = entry->make();
    if (!show.widget) {
        return 1;
    }
    show.widget->setWindowTitle(QStringLiteral("%1 %2").arg(kind, name));
    show.widget->show();
    int code = 0;
    // Both lambdas capture show, shot and code by reference, which holds because exec runs inside
    // this frame.
    QTimer::singleShot(300, [&] {
        if (show.afterShown) {
            show.afterShown(show);
        }
        if (shot.isEmpty()) {
            return;
        }
        QTimer::singleShot(300, [&] {
            if (!SaveShot(show, shot)) {
                code = 1;
            }
            QApplication::exit(code);
        });
    });
    const int rc = QApplication::exec();
    // A failed save, code 1, wins over the loop's own result.
    return code ? code : rc;
}
