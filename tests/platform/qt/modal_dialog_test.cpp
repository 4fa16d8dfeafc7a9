/*
 * Checks that RunModal shows the dialog, passes it to the most recently created live ModalHandler,
 * and returns the dialog's result code. A dialog the handler leaves open comes back Rejected and
 * hidden. DialogUnits scales template units by its two base units.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"

TEST(ModalDialog, TheHandlerActsInTheShownDialogAndItsCodeComesBack) {
    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { dialog.done(7); });
    bool wasVisible = false;
    ModalHandler handler([&](QDialog& shown) {
        wasVisible = shown.isVisible();
        EXPECT_EQ(&shown, &dialog);
        ok->click();
    });
    EXPECT_EQ(RunModal(dialog), 7);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(handler.Count(), 1);
}

TEST(ModalDialog, ADialogLeftOpenIsRejected) {
    QDialog dialog;
    ModalHandler handler([](QDialog&) {});
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ModalDialog, AnInnerHandlerWinsUntilItGoes) {
    int outer = 0;
    int inner = 0;
    ModalHandler first([&](QDialog& d) { ++outer, d.accept(); });
    {
        // While this inner handler lives only it runs, so outer stays at 0 until the second
        // dialog.
        ModalHandler second([&](QDialog&) { ++inner; });
        QDialog dialog;
        RunModal(dialog);
    }
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST(DialogUnits, ExplicitBaseUnitsMapCornersOfTheTemplate) {
    const DialogUnits du(5, 12, ArialFont(12));
    EXPECT_EQ(du.X(4), 5);
    EXPECT_EQ(du.Y(8), 12);
    // 1.25 px per x unit, 1.5 per y unit, the corners rounded each.
    EXPECT_EQ(du.MapRect(9, 6, 56, 15), QRect(11, 9, 70, 23));
    // Base units 5 and 12 give 5/4 = 1.25 and 12/8 = 1.5 px per unit; corners (1,1) and (2,2) map
    // to (1,2) and (3,3), a 2 by 1 rectangle.
    EXPECT_EQ(du.MapRect(1, 1, 1, 1), QRect(1, 2, 2, 1));
}
