#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "PageStub.h"

// A shown, active page window owning the controls under test, with a plain
// edit to move the focus to.
class ControlPageTest : public ::testing::Test {
protected:
    void ShowPage() {
        window.resize(300, 100);
        other.setGeometry(10, 50, 93, 18);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other.setFocus();
        page.records.clear();
    }

    PageStub page;
    QWidget window;
    QLineEdit other{&window};
};
