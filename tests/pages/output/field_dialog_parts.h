#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <string>

#include "controls/NumEdit.h"

// A user at a dialog of fields: posted messages, queued boxes and repaints
// run between the steps.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Shown and active, as a run shows a dialog.
inline void ShowActive(QDialog& dlg) {
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    Settle();
}

// Typed into an edit, not yet committed.
inline void TypeOnly(CNumEdit& edit, const QString& text) {
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// Typed and committed by a press on the dialog's background (its lower
// right corner).
inline void Type(QDialog& dlg, CNumEdit& edit, const QString& text) {
    TypeOnly(edit, text);
    QTest::mouseClick(&dlg, Qt::LeftButton, Qt::NoModifier,
                      QPoint(dlg.width() - 5, dlg.height() - 5));
    Settle();
}

inline void Click(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    Settle();
}

inline std::string Shown(const CNumEdit& edit) {
    return edit.text().toStdString();
}
