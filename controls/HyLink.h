#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

// Opens a web address in the desktop's browser: false when that could not be
// started.
using UrlOpener = std::function<bool(const std::string& url)>;
bool OpenUrlWithDesktop(const std::string& url);

// Whether text is an absolute http or https address with a host, and nothing
// else: no other scheme, no file, no command, no surrounding blanks.
bool IsWebAddress(const QString& text);

// A static text that is a link: black, red while the pointer is over it, on
// light grey, with the hand cursor. Its static style lays the text out as a
// CTransparentStatic's does. With SS_NOTIFY a left press opens the text
// through the opener when it is a web address (IsWebAddress); any other text
// opens nothing and shows nothing. A double click opens it once.
class CHyLink : public QWidget {
    Q_OBJECT

public:
    static inline const QColor kNormalColour{Qt::black};
    static inline const QColor kHoverColour{Qt::red};
    static inline const QColor kBackground{0xE5, 0xE5, 0xE5};

    CHyLink(const UrlOpener& opener, QWidget* parent = nullptr, unsigned style = 0);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    unsigned Style() const { return m_style; }
    bool IsHover() const { return m_hover; }
    QColor TextColor() const { return m_hover ? kHoverColour : kNormalColour; }
    // Back to the plain look.
    void ResetHover();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SetHover(bool hover);

    UrlOpener m_opener;
    unsigned m_style;
    QString m_text;
    bool m_hover = false;
};
