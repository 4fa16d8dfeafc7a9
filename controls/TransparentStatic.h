#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QString>
#include <QWidget>

// Static styles that decide how a CTransparentStatic lays out its text.
inline constexpr unsigned SS_CENTER = 0x0001;
inline constexpr unsigned SS_RIGHT = 0x0002;
inline constexpr unsigned SS_NOPREFIX = 0x0080;
// A static that tells its owner of clicks.
inline constexpr unsigned SS_NOTIFY = 0x0100;
inline constexpr unsigned SS_CENTERIMAGE = 0x0200;
inline constexpr unsigned SS_ENDELLIPSIS = 0x4000;
inline constexpr unsigned SS_PATHELLIPSIS = 0x8000;
inline constexpr unsigned SS_WORDELLIPSIS = 0xC000;

// A label drawn over its parent in its own font and a colour of its own; its
// static style says how the text is laid out: right or centred, one line
// centred vertically (SS_CENTERIMAGE), cut with an ellipsis, or wrapped at
// words when no layout bit is set. '&' marks a mnemonic unless SS_NOPREFIX.
class CTransparentStatic : public QWidget {
    Q_OBJECT

public:
    explicit CTransparentStatic(QWidget* parent = nullptr, unsigned style = 0);

    void SetStyle(unsigned style);
    unsigned Style() const { return m_style; }
    void SetTextColor(const QColor& colour);
    QColor TextColor() const { return m_textColour; }
    // An unchanged text repaints nothing.
    void SetText(const QString& text);
    QString Text() const { return m_text; }

    // The text layout of the style: alignment, wrap, mnemonic flags.
    int DrawFlags() const { return DrawFlagsOf(m_style); }
    static int DrawFlagsOf(unsigned style);
    // text as a static of style shows it in width pixels: cut with the
    // style's ellipsis, if it has one.
    static QString ShownText(const QString& text, unsigned style, const QFontMetrics& metrics,
                             int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_style;
    QColor m_textColour{Qt::black};
    QString m_text;
};
