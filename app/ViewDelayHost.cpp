#include "app/ViewDelayHost.h"

#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputPageView.h"

void ViewDelayHost::ShowStripDelay(int output, int delay) {
    if (COutRoute_Dlg* strip = m_view.OutputStrip(output)) {
        strip->SetDelay(delay);
    }
}
