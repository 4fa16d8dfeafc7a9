#include "app/ViewDelayHost.h"

#include <QWidget>

#include "pages/output/OutRoute_Dlg.h"

void ViewDelayHost::ShowStripDelay(int output, int delay) {
    for (COutRoute_Dlg* strip : m_view.findChildren<COutRoute_Dlg*>(Qt::FindDirectChildrenOnly)) {
        if (strip->Index() == output) {
            strip->SetDelay(delay);
        }
    }
}
