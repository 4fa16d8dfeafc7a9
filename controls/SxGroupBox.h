#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// Button styles that place a group box's caption.
inline constexpr unsigned BS_GROUPBOX = 0x0007;
inline constexpr unsigned BS_LEFT = 0x0100;
inline constexpr unsigned BS_RIGHT = 0x0200;
inline constexpr unsigned BS_CENTER = 0x0300;

// A group box that draws its own frame (etched, double or flat) in colours of
// its own, with a gap in the top line where its caption stands: left- or
// right-aligned a margin in from the edge, or centred. The caption is 10-point
// bold Arial in black unless the owner says otherwise. The box only frames:
// clicks and the focus pass to the controls inside it.
class CSxGroupBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEtched = 11;
    static constexpr int kDouble = 12;
    static constexpr int kFlat = 0x8000;

    // style: the button style; its alignment bits place the caption.
    explicit CSxGroupBox(QWidget* parent = nullptr, unsigned style = BS_GROUPBOX);

    // Without redraw the new caption shows at the next paint.
    void SetCaption(const QString& text, bool redraw);
    QString Caption() const { return m_caption; }
    // Black (or no colour) stands for the system's colour.
    void SetBorderColors(const QColor& shadow, const QColor& highlight, bool redraw);
    void GetBorderColors(QColor& shadow, QColor& highlight) const;
    void SetTextColor(const QColor& colour, bool redraw);
    QColor GetTextColor() const { return m_textColour; }
    // Null: 8-point normal Arial. No repaint.
    void SetCaptionFont(const QFont* font);
    QFont CaptionFont() const { return m_captionFont; }
    // BS_LEFT, BS_RIGHT or BS_CENTER; anything else is BS_LEFT. No repaint.
    void SetAlignment(unsigned alignment);
    unsigned Alignment() const { return m_alignment; }
    // margin: the gap's distance from the left or right edge; offset: how far
    // the caption's box reaches above the top line. No repaint.
    void SetCaptionOffsets(int margin, int offset);
    // Room the top line leaves clear on either side of the caption (none by
    // default: the line runs up to its first and last letter); no repaint.
    void SetCaptionPadding(int pixels) { m_padding = pixels; }
    int CaptionPadding() const { return m_padding; }
    // kEtched, kDouble or kFlat; anything else is kEtched. No repaint.
    void SetBoxStyle(int style);
    int BoxStyle() const { return m_boxStyle; }

    // The system's line colours: the defaults, and a disabled box's lines.
    static constexpr QColor kSystemShadow{0xA0, 0xA0, 0xA0};
    static constexpr QColor kSystemHighlight{0xFF, 0xFF, 0xFF};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Gap {
        int start;
        int end;
        int y;  // the top line
    };
    // The frame's corners: right and bottom are the last pixels that show.
    QRect Border() const;
    Gap CaptionGap(const QRect& border) const;
    void DrawFrame(QPainter& painter, const QRect& border, const Gap& gap) const;
    void DrawCaption(QPainter& painter, const Gap& gap) const;

    QColor m_shadow = kSystemShadow;
    QColor m_highlight = kSystemHighlight;
    QColor m_textColour{Qt::black};
    QFont m_captionFont;
    QString m_caption;
    unsigned m_alignment = BS_LEFT;
    int m_margin = 8;
    int m_offset = 0;
    int m_padding = 0;
    int m_boxStyle = kEtched;
};
