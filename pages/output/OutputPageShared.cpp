/*
 * Resolves outputs of the bound preset and walks link groups. CurrentOutput and OutputOf fetch
 * channel objects through preset, returning nullptr without one. ForEachOtherMember and
 * RedrawLinkedCurves scan g_nLinkGroup for outputs carrying the given output's group number,
 * skipping the output itself.
 */
#include "pages/output/OutputPageShared.h"

#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputPageView.h"

namespace {

constexpr int kOutputs = 12;

}  // namespace

CKTV_OutData* OutputPageShared::CurrentOutput() const {
    return preset ? preset->GetOutData(g_nCurOutput) : nullptr;
}

CKTV_OutData* OutputPageShared::OutputOf(int output) const {
    return preset && output >= 0 && output < kOutputs ? preset->GetOutData(output) : nullptr;
}

void OutputPageShared::MarkEdited() const {
    if (view) {
        view->MarkOutputEdited(g_nCurOutput);
    }
}

void OutputPageShared::ForEachLinked(const std::function<void(CKTV_OutData&)>& apply) const {
    ForEachOtherMember(g_nCurOutput, apply);
}

void OutputPageShared::ForEachOtherMember(int output,
                                          const std::function<void(CKTV_OutData&)>& apply) {
    if (output < 0 || output >= kOutputs) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    for (int i = 0; i < kOutputs; ++i) {
        CKTV_OutData* other = g_pLinkOut[static_cast<std::size_t>(i)];
        // A group member counts only while g_pLinkOut holds a channel object for it.
        if (i != output && other && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            apply(*other);
        }
    }
}

void OutputPageShared::RedrawLinkedCurves(int output) const {
    if (!graph || output < 0 || output >= static_cast<int>(g_nLinkGroup.size())) {
        return;
    }
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    // Each other member triggers a full RedrawGraph(-1), so an output in a group of three redraws
    // the graph twice.
    for (int i = 0; i < static_cast<int>(g_nLinkGroup.size()); ++i) {
        if (i != output && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            graph->RedrawGraph(-1);
        }
    }
}
