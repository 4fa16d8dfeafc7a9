#pragma once

#include <QDialog>

#include <map>

#include "controls/HyLink.h"
#include "platform/qt/ResourceStore.h"

class QLabel;
class QPushButton;

// The about box of the settings menu: the program's picture, the software
// version, the device's version label and, while a link is set, its serial
// number, and the program's web address as a link that a press opens through
// the opener; Quit ends it. The device's texts are copied from the system blocks
// when it opens; bytes that are not printable show as "?", and a text ends at
// its first 0 byte or at the end of its field.
class CCVersionDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdQuit = 1874;
    static constexpr int kIdSoftware = 1875;
    static constexpr int kIdProduct = 1876;
    static constexpr int kIdDevice = 1877;
    static constexpr int kIdSerial = 1879;
    static constexpr int kIdCopyright = 1894;
    static constexpr int kIdRights = 1895;
    static constexpr int kIdHelp = 8802;

    // The picture and the size the layout gives it.
    static constexpr ArtNeed kArt[] = {{ResKind::Bitmap, 275, 340, 64}};

    // The web address the link shows and opens.
    static constexpr const char* kWebAddress = "https://www.example.com/";

    explicit CCVersionDlg(QWidget* parent = nullptr, const UrlOpener& opener = OpenUrlWithDesktop);

    QWidget* GetDlgItem(int id) const;
    QLabel& Picture() const { return *m_picture; }
    // The text of a static or a button.
    QString ItemText(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();

    QLabel* m_picture;
    QLabel* m_product;
    QLabel* m_software;
    QLabel* m_device;
    QLabel* m_serial;
    QLabel* m_copyright;
    CHyLink* m_rights;
    QPushButton* m_btnQuit;
    QPushButton* m_btnHelp;
    std::map<int, QWidget*> m_items;
};

// The settings menu's About command: the box, modal; its link opens through
// opener.
int RunVersionDialog(QWidget* parent = nullptr, const UrlOpener& opener = OpenUrlWithDesktop);
