#pragma once

#include <QObject>

class COutputDlg;
class QWidget;

// The main view's keys, seen before the control they go to: Enter and Esc
// first take the focus to the view (an edit commits as it loses it), then go
// on to where they were going. Tab never walks the focus from control to
// control; while the output page shows, it walks the page's band edits; on
// the input-mix page it goes on to the mix column it was typed in, which
// takes it (its edit commits) and lets it go no further.
// Installed on the application by the view. GUI thread.
class ViewKeyFilter final : public QObject {
    Q_OBJECT

public:
    // view: the widget whose keys are filtered (not owned, outlives the filter).
    explicit ViewKeyFilter(QWidget& view) : m_view(view) {}

    // The output page Tab walks (none before the view made it).
    void SetOutputPage(COutputDlg* page) { m_page = page; }
    // The input-mix page, whose columns take Tab themselves (none before the
    // view made it).
    void SetMixPage(QWidget* page) { m_mixPage = page; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key to target is taken.
    bool FilterKey(const QWidget& target, int key, Qt::KeyboardModifiers modifiers);
    // Tab on the shown output page: true when the page's edit takes the key.
    bool TabToOutputPage();

    QWidget& m_view;
    COutputDlg* m_page = nullptr;  // not owned
    QWidget* m_mixPage = nullptr;  // not owned
};
