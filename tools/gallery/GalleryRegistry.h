#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// What one gallery view shows: the widget (shown as a window at its own
// size) and the popups open over it, drawn into the shot where they stand.
struct GalleryShow {
    // Whatever else the view keeps alive while it shows (a model, an owner);
    // first, so that it goes after the widget, whose children may still
    // notify their owner as they go.
    std::shared_ptr<void> keep;
    std::unique_ptr<QWidget> widget;
    std::vector<QPointer<QWidget>> popups;
    // Runs once the widget is shown and painted, before the shot: opens a
    // menu, grabs a band, focuses an edit...
    std::function<void(GalleryShow&)> afterShown;
};

// Pages and dialogs of the gallery by kind ("page" or "dialog") and name.
// Each view registers itself from its own source file with a static
// GalleryRegistration; the language (g_bChinese) is set before it is made.
class GalleryRegistry {
public:
    using Maker = std::function<GalleryShow()>;
    struct Entry {
        QString kind;
        QString name;
        Maker make;
    };

    static void Add(QString kind, QString name, Maker make);
    static const Entry* Find(const QString& kind, const QString& name);
    static const std::vector<Entry>& All();
};

struct GalleryRegistration {
    GalleryRegistration(const char* kind, const char* name, GalleryRegistry::Maker make) {
        GalleryRegistry::Add(QString::fromLatin1(kind), QString::fromLatin1(name), std::move(make));
    }
};
