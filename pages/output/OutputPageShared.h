#pragma once

#include <functional>

class CFStatic;
class CKTV_Data;
class CKTV_OutData;
class MessageTarget;
class OutputPageView;
class OutputSends;
class OutputStripLogic;
class QWidget;

// What the output page's parts share: the page the controls sit on, the
// receiver they notify, the response graph, and the preset, view, sends and
// strips' logic the page is bound to (none owned; the page sets them, a
// missing one is nullptr: nothing read, marked or sent there). GUI thread.
struct OutputPageShared {
    QWidget* page = nullptr;
    MessageTarget* receiver = nullptr;
    CFStatic* graph = nullptr;
    CKTV_Data* preset = nullptr;
    OutputPageView* view = nullptr;
    OutputSends* sends = nullptr;
    OutputStripLogic* strips = nullptr;
    // The highest frequency an edit takes: 20000 Hz, 40000 in the 96 kHz mode.
    int maxFrequency = 20000;

    // The output g_nCurOutput names, or nullptr.
    CKTV_OutData* CurrentOutput() const;
    // Output's channel object, or nullptr for an output outside 0..11.
    CKTV_OutData* OutputOf(int output) const;
    // The current output was edited on the page.
    void MarkEdited() const;
    // Every other output of the current output's link group.
    void ForEachLinked(const std::function<void(CKTV_OutData&)>& apply) const;
    // Every other output of output's link group (none for an output outside
    // 0..11).
    static void ForEachOtherMember(int output, const std::function<void(CKTV_OutData&)>& apply);
    // RedrawGraph(-1) once for each other output of output's link group.
    void RedrawLinkedCurves(int output) const;
};
