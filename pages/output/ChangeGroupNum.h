#pragma once

#include <QDialog>

#include <array>

class CTransparentStatic;
class QPushButton;

// Asks which link group, 1 to 4, an output is to join; the caller enables
// the choices offered. A button closes with IDOK and m_nGroup its number
// ("4" is the default button); Escape and the close box close with IDCANCEL
// and m_nGroup 0. A disabled button is never chosen, by mouse or key.
// Dialog units of Arial 9 (280 x 159 pixels).
class CChangeGroupNum : public QDialog {
    Q_OBJECT

public:
    static constexpr int kIdPrompt = 2834;

    explicit CChangeGroupNum(QWidget* parent = nullptr);

    // The chosen group 1..4; 0 on opening and after Cancel.
    int m_nGroup = 0;
    // Buttons "1".."4" enabled; set before the dialog runs.
    std::array<int, 4> m_bEnable{};

    CTransparentStatic& Prompt() const { return *m_stcPrompt; }
    // Button "1".."4".
    QPushButton& GroupButton(int group) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void Choose(int group);

    CTransparentStatic* m_stcPrompt;
    std::array<QPushButton*, 4> m_buttons{};
    bool m_bOpened = false;
};
