#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QStringList>

// The header of a CListCtrlCl: paints all of itself, each column on a
// vertical gradient that darkens by a step a pixel row, with its caption
// placed by the column's alignment digit ('0' left, '1' centre, '2' right)
// and drawn narrower where it is too wide for its column, never cut; its
// height is its size hint scaled by a factor.
class CHeaderCtrlCl : public QHeaderView {
    Q_OBJECT

public:
    explicit CHeaderCtrlCl(QWidget* parent = nullptr);

    // The colour of pixel row `row` of a gradient from (red, green, blue) that
    // loses step a row on each channel, down to 0.
    static QColor GradientRow(int red, int green, int blue, int step, int row);

    // One more column's caption and digit.
    void AddColumn(const QString& caption, char digit);
    // Empties the captions; the digits stay.
    void ClearCaptions() { m_captions.clear(); }
    QStringList Captions() const { return m_captions; }
    QString Digits() const { return m_digits; }
    void SetGradient(int red, int green, int blue, int step);
    void SetTextColor(const QColor& colour) { m_textColour = colour; }
    void SetHeightFactor(float factor) { m_heightFactor = factor; }
    // Kept only: the captions are drawn in the program's list font.
    void SetFontHW(int height, int width) {
        m_fontHeight = height;
        m_fontWidth = width;
    }
    int FontHeight() const { return m_fontHeight; }
    int FontWidth() const { return m_fontWidth; }

    QSize sizeHint() const override;
    // The font caption logical is drawn in: the list font, fitted to the
    // room its column leaves it.
    QFont ShownFont(int logical) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGradient(QPainter& painter, int left, int right) const;
    void PaintCaption(QPainter& painter, int logical, const QRect& rect) const;
    // Where caption logical goes in its column's rect: the column less the
    // indent on an aligned side, and the alignment.
    struct CaptionPlace {
        QRect box;
        Qt::Alignment align;
    };
    CaptionPlace PlaceCaption(int logical, const QRect& rect) const;

    QStringList m_captions;
    QString m_digits;
    int m_red = 180;
    int m_green = 179;
    int m_blue = 179;
    int m_step = 3;
    float m_heightFactor = 1.0f;
    int m_fontHeight = 15;
    int m_fontWidth = 0;
    QColor m_textColour{Qt::black};
};
