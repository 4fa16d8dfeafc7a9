/*
 * Registers handlers on the view's receiver that turn each strip or mix message into a call on
 * OutputStripLogic. Each handler converts wParam and lParam to the types the call takes.
 */
#include "app/ViewStripMessages.h"

#include <cstdint>
#include <utility>

#include "pages/input/MixMessages.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/MessageReceiver.h"

void RouteStripMessages(MessageReceiver& receiver, OutputStripLogic& strips) {
    using Handler = void (OutputStripLogic::*)(int, int);
    // Six messages share the (output, value) shape, so one table of member pointers covers them.
    // Each lambda copies its pointer and holds the strips by reference.
    const std::pair<std::uint32_t, Handler> handlers[] = {
        {WM_STRIP_LEVEL, &OutputStripLogic::OnStripLevel},
        {WM_STRIP_POSITION, &OutputStripLogic::OnStripPosition},
        {WM_STRIP_MUTE, &OutputStripLogic::ApplyStripOn},
        {WM_STRIP_POLARITY, &OutputStripLogic::ApplyStripPolarity},
        {WM_STRIP_DELAY, &OutputStripLogic::ApplyStripDelay},
        {WM_STRIP_PHASE_ANGLE, &OutputStripLogic::ApplyStripPhaseAngle},
    };
    for (const auto& [msg, handler] : handlers) {
        receiver.OnMessage(msg, [&strips, handler](std::intptr_t wParam, std::intptr_t lParam) {
            (strips.*handler)(static_cast<int>(wParam), static_cast<int>(lParam));
        });
    }
    // Both the strip select and the mix page's channel select call OnStripSelect with wParam;
    // lParam is ignored.
    const auto select = [&strips](std::intptr_t wParam, std::intptr_t) {
        strips.OnStripSelect(static_cast<int>(wParam));
    };
    receiver.OnMessage(WM_STRIP_SELECT, select);
    receiver.OnMessage(WM_MIX_SELECT_CHANNEL, select);
    // Example: WM_STRIP_MIX_INPUT_FIRST + 2 reaches OnStripMixInput with k 3. k is captured by
    // value, so each lambda keeps its own, and a nonzero lParam becomes true.
    for (int k = 1; k <= OutputStripLogic::kMixInputs; ++k) {
        receiver.OnMessage(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(k - 1),
                           [&strips, k](std::intptr_t wParam, std::intptr_t lParam) {
                               strips.OnStripMixInput(k, static_cast<int>(wParam), lParam != 0);
                           });
    }
    receiver.OnMessage(WM_MIX_STRIP_SWITCH, [&strips](std::intptr_t wParam, std::intptr_t lParam) {
        // wParam carries a pointer to a MixRowRef, and a zero wParam is ignored. The pointer is
        // read only during the call, so its target must live until then.
        if (const auto* ref = reinterpret_cast<const MixRowRef*>(wParam)) {
            strips.OnMixStripSwitch(ref->output, ref->row, static_cast<int>(lParam));
        }
    });
}
