// The restricted edits: what typed characters become, by key press and by an
// input method's commit, and what leaving the edit does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "controls/ChEnEdit.h"
#include "controls/PassWordEdit.h"

namespace {

enum class By { Keys, InputMethod };

// Each character as its own key press with that text (a Chinese character
// as a keyboard layout would send it), or the whole text as one commit.
void Type(QLineEdit& edit, const QString& text, By by) {
    if (by == By::InputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&edit, &commit);
        return;
    }
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const int key = c == U'\b' ? Qt::Key_Backspace : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, one);
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, one);
        QApplication::sendEvent(&edit, &release);
    }
}

void Leave(QLineEdit& edit) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
}

struct ChEnCase {
    const char* name;
    bool align;
    const char* start;  // set as pasted
    const char* typed;
    const char* afterTyping;
    const char* afterLeaving;
};

// "丂" is 0x81 0x40 in code page 936: its second byte is below 0x80.
const ChEnCase kChEnCases[] = {
    {"OneLetterGetsAFiller", true, "a", "中", "a 中", "a 中"},
    {"TwoLettersNeedNone", true, "ab", "中", "ab中", "ab中"},
    {"PastedAfterOneLetterAlignedOnLeaving", true, "a中", "", "a中", "a 中"},
    {"OnlyDoubleByteUnchanged", true, "中文", "字", "中文字", "中文字"},
    {"OddRunsBetweenCharacters", true, "", "a中bc文d字", "a 中bc文d 字", "a 中bc文d 字"},
    {"LowSecondByteCountsForNothing", true, "", "a丂中", "a 丂中", "a 丂中"},
    {"AlignOffDropsDoubleByte", false, "ab", "中x文y", "abxy", "abxy"},
    {"AlignOffLeavesPastedTextAlone", false, "a中", "", "a中", "a中"},
};

class ChEnEdit : public ::testing::TestWithParam<std::tuple<ChEnCase, By>> {};

TEST_P(ChEnEdit, TypingAndLeaving) {
    const auto& [c, by] = GetParam();
    CChEnEdit edit;
    edit.EnableAlign(c.align);
    edit.setText(QString::fromUtf8(c.start));
    Type(edit, QString::fromUtf8(c.typed), by);
    EXPECT_EQ(edit.text().toStdString(), c.afterTyping);
    Leave(edit);
    EXPECT_EQ(edit.text().toStdString(), c.afterLeaving);
}

INSTANTIATE_TEST_SUITE_P(RestrictedEdit, ChEnEdit,
                         ::testing::Combine(::testing::ValuesIn(kChEnCases),
                                            ::testing::Values(By::Keys, By::InputMethod)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == By::Keys ? "Typed"
                                                                         : "ByInputMethod");
                         });

// A filler replaces the selection, then the character follows it.
TEST(RestrictedEdit, AFillerTypedOverASelection) {
    CChEnEdit edit;
    edit.setText(QStringLiteral("abc"));
    edit.setSelection(1, 1);  // "b": "a" and "c" stay, an even length
    Type(edit, QStringLiteral("中"), By::Keys);
    EXPECT_EQ(edit.text().toStdString(), "a中c");
    edit.setSelection(0, 2);  // "a中": "c" stays, an odd length
    Type(edit, QStringLiteral("文"), By::Keys);
    EXPECT_EQ(edit.text().toStdString(), " 文c");
}

struct PasswordCase {
    const char* name;
    const char* typed;
    const char* expected;
};

const PasswordCase kPasswordCases[] = {
    {"LettersAndDigitsInAnyMix", "aZ09bY", "aZ09bY"},
    {"SpaceAndPunctuationRefused", "a b!c.d-e_", "abcde"},
    {"ControlCharactersRefused",
     "a\x01\x1b\x7f"
     "b",
     "ab"},
    {"AboveAsciiRefused", "aé中b€", "ab"},
};

class PassWordEdit : public ::testing::TestWithParam<std::tuple<PasswordCase, By>> {};

TEST_P(PassWordEdit, OnlyLettersAndDigits) {
    const auto& [c, by] = GetParam();
    CPassWordEdit edit;
    Type(edit, QString::fromUtf8(c.typed), by);
    EXPECT_EQ(edit.text().toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(RestrictedEdit, PassWordEdit,
                         ::testing::Combine(::testing::ValuesIn(kPasswordCases),
                                            ::testing::Values(By::Keys, By::InputMethod)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == By::Keys ? "Typed"
                                                                         : "ByInputMethod");
                         });

// Backspace is a typed character the edit takes; the keys without a text
// edit as usual; a Ctrl combination types nothing, so Ctrl+V does not paste.
TEST(RestrictedEdit, PasswordEditingKeys) {
    CPassWordEdit edit;
    Type(edit, QStringLiteral("abcd\b"), By::Keys);
    EXPECT_EQ(edit.text().toStdString(), "abc");
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text().toStdString(), "ac");
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, 'X');
    EXPECT_EQ(edit.text().toStdString(), "Xac");
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text().toStdString(), "Xa");

    QApplication::clipboard()->setText(QStringLiteral("zz"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QKeyEvent controlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&edit, &controlV);
    EXPECT_EQ(edit.text().toStdString(), "Xa");
    EXPECT_FALSE(edit.hasSelectedText());
}

// Enter and Escape end the password's dialog; Tab moves on from the edit.
TEST(RestrictedEdit, EnterEscapeAndTabReachTheDialog) {
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        QDialog dialog;
        auto* edit = new CPassWordEdit(&dialog);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QTest::keyClick(&dialog, Qt::Key_Tab);
        EXPECT_TRUE(ok->hasFocus());
        edit->setFocus();
        QTest::keyClick(edit, key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
}

}  // namespace
