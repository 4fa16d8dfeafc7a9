/*
 * Declares a widget that shows one of two text and colour pairs. A non-zero m_state selects the on
 * pair and zero selects the off pair; the paint event reads them through the Shown accessors.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A two-state indicator: "On" in white on grey, "OFF" in red on light grey.
class CMuteStatic : public QWidget {
    Q_OBJECT

public:
    explicit CMuteStatic(QWidget* parent = nullptr);

    void SetTextColors(const QColor& on, const QColor& off);
    void SetBkColors(const QColor& on, const QColor& off);
    void SetTexts(const QString& on, const QString& off);
    // Any int is accepted; every non-zero value paints as on.
    void SetState(int state);
    int GetState() const { return m_state; }
    void SetTextFont(int height, int weight);
    // Both languages show "On" and "OFF"; no repaint.
    void SetLanguage(int flag);

    QString ShownText() const { return m_state ? m_textOn : m_textOff; }
    QColor ShownTextColor() const { return m_state ? m_textColourOn : m_textColourOff; }
    QColor ShownBkColor() const { return m_state ? m_bkOn : m_bkOff; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_bkOn{0x64, 0x69, 0x6D};
    QColor m_bkOff{0xC8, 0xC9, 0xCD};
    QColor m_textColourOn{Qt::white};
    QColor m_textColourOff{255, 0, 0};
    QString m_textOn = QStringLiteral("On");
    QString m_textOff = QStringLiteral("OFF");
    // Starts on, so a new indicator reads "On" until SetState(0).
    int m_state = 1;
    int m_fontHeight = 16;
    int m_fontWeight = 900;
    int m_language = 0;
};
