/*
 * Shows a delay on the output's strip, or does nothing when Strip finds none.
 */
#include "app/ViewDelayHost.h"

#include "pages/output/OutputStripLogic.h"
#include "pages/output/StripDisplay.h"

void ViewDelayHost::ShowStripDelay(int output, int delay) {
    if (StripDisplay* strip = m_strips.Strip(output)) {
        strip->SetDelay(delay);
    }
}
