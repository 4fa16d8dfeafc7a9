#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "controls/ControlMessages.h"
#include "grid/GridCtrl.h"
#include "grid/GridNotifyRecord.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

inline constexpr int kGridId = 2724;

// The grid's owner in tests: keeps every notification (sent) and every
// posted message, in order.
class RecordingOwner final : public MessageTarget {
public:
    struct Note {
        int code;
        int row;
        int col;
        bool operator==(const Note&) const = default;
    };

    void PostMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override {
        posted.push_back({msg, wParam, lParam});
    }
    std::intptr_t SendMessage(std::uint32_t msg, std::intptr_t wParam,
                              std::intptr_t lParam) override {
        if (msg == WM_NOTIFY) {
            const auto* record = reinterpret_cast<const GridNotifyRecord*>(lParam);
            EXPECT_EQ(wParam, kGridId);
            EXPECT_EQ(record->hdr.idFrom, static_cast<std::uintptr_t>(kGridId));
            notes.push_back({record->hdr.code, record->row, record->col});
            if (onNotify) {
                onNotify(notes.back());
            }
        }
        return 0;
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const Note& n : notes) {
            codes.push_back(n.code);
        }
        return codes;
    }
    std::vector<Message> Posted(std::uint32_t msg) const {
        std::vector<Message> out;
        for (const Message& m : posted) {
            if (m.msg == msg) {
                out.push_back(m);
            }
        }
        return out;
    }
    void Clear() {
        notes.clear();
        posted.clear();
    }

    std::vector<Note> notes;
    std::vector<Message> posted;
    std::function<void(const Note&)> onNotify;
};

// Fixed measures: every font `height` high with `leading`, average width
// `average`, a space `space` wide; every text `textWidth` x `textHeight`.
class FixedMetrics final : public GridMetrics {
public:
    FixedMetrics(int height, int leading, int average, int space, QSize text = {40, 13})
        : m_font{height, leading, average, space}, m_text(text) {}
    Font Measure(const QFont&) const override { return m_font; }
    QSize TextExtent(const QFont&, const QString&) const override { return m_text; }

private:
    Font m_font;
    QSize m_text;
};

// A shown, active dialog window that holds one grid bound at `rect`.
class GridTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        CreateProgramFonts();
        g_bChinese = 0;
        host.resize(600, 400);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Binds grid into the host at rect.
    void Bind(CGridCtrl& g, QRect rect) {
        DDX_GridControl(&host, &owner, kGridId, rect, g);
        QApplication::processEvents();
    }

    // Rows and columns all of one size, with the fixed ones.
    static void Shape(CGridCtrl& g, int rows, int cols, int fixedRows, int fixedCols, int height,
                      int width) {
        g.SetRowCount(rows);
        g.SetColumnCount(cols);
        g.SetFixedRowCount(fixedRows);
        g.SetFixedColumnCount(fixedCols);
        for (int r = 0; r < rows; ++r) {
            g.SetRowHeight(r, height);
        }
        for (int c = 0; c < cols; ++c) {
            g.SetColumnWidth(c, width);
        }
        g.ResetScrollBars();
        QApplication::processEvents();  // the bars show or hide, the grid follows
    }

    // The device-preset dialog's set-up calls, in its order, with the base
    // item setter for the combo grid's; then six presets and the focus.
    static void SetUpPresetList(CGridCtrl& g) {
        g.SetRowCount(7);
        g.SetFixedRowCount(1);
        g.SetColumnCount(2);
        g.SetFixedColumnCount(1);
        g.SetColumnWidth(1, 262);
        g.SetRowResize(false);
        g.SetSingleSelection(true);
        g.SetEditable(false);
        for (int row = 0; row < g.GetRowCount(); ++row) {
            for (int col = 0; col < g.GetColumnCount(); ++col) {
                GridItemInfo item;
                item.row = row;
                item.col = col;
                item.mask = 0x41;
                item.format = 0x8025;
                EXPECT_TRUE(g.SetItem(&item));
            }
        }
        g.SetItemText(0, 0, QStringLiteral("No."));
        g.SetItemText(0, 1, QStringLiteral("Name"));
        g.SetSelectedRange(1, 0, 1, g.GetColumnCount() - 1, false);
        g.EnsureVisible(1, 0);
        g.SetGridColor(0xFF9933);
        g.SetFont(g_fontText16, true);
        const char* const names[] = {"Standard", "Rock", "Jazz", "Pop", "Classic", "Vocal"};
        for (int row = 1; row <= 6; ++row) {
            g.SetItemText(row, 0, QString::number(row));
            g.SetItemText(row, 1, QString::fromLatin1(names[row - 1]));
        }
        g.SetFocusCellAt(1, 1);
    }

    // Mouse events on the grid's client area.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, target->viewport()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(target->viewport(), &event);
    }
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, modifiers);
    }
    void RightPress(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, modifiers);
    }
    // The centre of a cell in view.
    QPoint Centre(int row, int col) const {
        QRect rect;
        EXPECT_TRUE(target->GetCellRect(row, col, &rect)) << row << ", " << col;
        return rect.center();
    }
    // Runs the messages the grid posted to itself.
    static void RunPosted() { QCoreApplication::sendPostedEvents(); }

    QWidget host;
    RecordingOwner owner;
    CGridCtrl grid;
    CGridCtrl* target = &grid;  // the grid the mouse helpers act on
};
