#pragma once

#include <array>
#include <cstdint>

#include "controls/ControlMessages.h"

// The link button's link groups without widgets: the per-slot and
// per-output bookkeeping, the ids the buttons give their outputs, and one
// transition per click.
//
// Equal ids link outputs, so the writers' ids never meet: the whole-link
// reset gives output i the id i (0..11); every other id has a range of its
// own above 4095: the buttons' slots and outputs alone, and the member masks
// that the link-group dialog's apply and the menu's leave and dissolve
// write. The left/right link gives its target the source's id, whichever it
// is. The device's byte 287 carries an id's low byte (slot + 1 for a
// group's member, 0 for an output alone).

// A member of the group in slot 0..11.
constexpr int LinkIdOfSlot(int slot) {
    return 0x10000 + slot + 1;
}
// An output 0..11 that left its group, linked with no other output.
constexpr int LinkIdAlone(int output) {
    return 0x20000 + 256 * output;
}
// The group of the outputs in mask (bit i: output i).
constexpr int LinkIdOfMask(int mask) {
    return 0x40000 + mask;
}
// The slot an id names, or -1.
constexpr int SlotOfLinkId(int id) {
    return id > 0x10000 && id <= 0x10000 + 12 ? id - 0x10001 : -1;
}

// The application's link-group bookkeeping, all 0 at start; it lives for
// the whole run (loads and resets of the ids leave it alone).
struct LinkGroupBook {
    static constexpr int kSlots = 12;

    // The first slot not in use; 0 when all are.
    int FindFreeLinkGroup() const;

    // Per output: edited since it last left its link group.
    std::array<int, 12> m_bOutEdited{};
    // Per slot: in use, member count, member mask (bit i = output i belongs
    // to the group, or left it by a single click and may rejoin).
    std::array<int, kSlots> m_bGroupInUse{};
    std::array<int, kSlots> m_nGroupCount{};
    std::array<int, kSlots> m_nGroupMask{};
    // Per output: [0] left its group by a single click, [1] that group's slot.
    std::array<std::array<int, 2>, 12> m_LinkJoinState{};
};

// What a transition reads besides the bookkeeping.
struct LinkGroupInput {
    int output = 0;
    std::intptr_t kind = 0;        // the button's notice: WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN
    int checked = 0;     // the output's link button on entry
    int current = 0;     // the current output
    int currentChecked = 0;  // the current output's link button
    std::array<int, 12> ids{};  // every output's link-group id
    int master = -1;     // the output that created the newest group
    int joinPending = 0; // that group waits for members
};

// Select marks a transition leaves.
enum class LinkMarks {
    Keep,
    ClearOwn,     // this strip's cleared
    ClearOthers,  // every other strip's cleared
    OnlyOwn,      // this strip's set, every other's cleared
};

// What a transition did, for its caller to carry out.
struct LinkGroupStep {
    bool acted = false;  // false: nothing changes at all
    int checked = 0;     // the button's new check state
    int id = 0;          // the output's new link-group id
    int copyFrom = -1;   // the master whose settings the output takes, or -1
    bool makeCurrent = false;
    LinkMarks marks = LinkMarks::Keep;
    int master = -1;     // new g_nLinkMaster
    int masterSlot = -1; // new g_nLinkMasterSlot, or -1: unchanged
    int joinPending = 0; // new g_bLinkJoinPending
};

// One click of output's link button: the bookkeeping updated and the rest
// described. An output outside 0..11 or another kind does nothing.
LinkGroupStep LinkGroupTransition(LinkGroupBook& book, const LinkGroupInput& in);
