#pragma once

#include <QWidget>

#include "platform/qt/ResourceStore.h"

// The lock picture page: the picture of the current language at (0, 0) in
// its own size, nothing erased around it. The main view makes it hidden over
// the page area; every lock state change hides it again and nothing shows it.
class CEncryption : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPictureChinese = 1135;
    static constexpr int kPictureEnglish = 1136;
    // The pictures fill the page area.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, kPictureChinese, 1280, 449},
                                       {ResKind::Bitmap, kPictureEnglish, 1280, 449}};

    explicit CEncryption(QWidget* parent = nullptr);

    // The picture of the current language.
    static int PictureId();

protected:
    void paintEvent(QPaintEvent* event) override;
};
