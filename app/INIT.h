#pragma once

#include <QDialog>

class CSendHub;
class QLabel;
class QPushButton;

// The factory-reset confirmation: a red warning headline, the sentence that
// says what happens, OK and Quit.
class CINIT : public QDialog {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdHeadline = 2856;
    static constexpr int kIdSentence = 2857;

    explicit CINIT(QWidget* parent = nullptr);

    QLabel& Headline() const { return *m_headline; }
    QLabel& Sentence() const { return *m_sentence; }
    QPushButton& OkButton() const { return *m_btnOk; }
    QPushButton& CancelButton() const { return *m_btnCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();

    QLabel* m_headline;
    QLabel* m_sentence;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
};

// The settings menu's factory reset: asks with CINIT; on OK the device is
// told to restore its factory settings (system index 96), or, with no device
// linked, "No connection can be opened" shows for two seconds. Quit does
// nothing.
void RunFactoryReset(CSendHub& hub, QWidget* parent = nullptr);
