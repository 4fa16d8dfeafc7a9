#include "pages/output/LinkGroupMachine.h"

#include <cstddef>

namespace {

constexpr int kOutputs = 12;

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

int Bit(int output) {
    return 1 << output;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < LinkGroupBook::kSlots;
}

// The slot remembered for output: the one it was last a member of. Ids are
// no guide here: a load or a reset may have rewritten them since.
int RememberedSlot(const LinkGroupBook& book, int output) {
    const int slot = book.m_LinkJoinState[At(output)][1];
    return IsSlot(slot) ? slot : 0;
}

// Every output in slot's mask forgets the slot.
void ForgetSlot(LinkGroupBook& book, int slot) {
    for (int j = 0; j < kOutputs; ++j) {
        if (book.m_nGroupMask[At(slot)] & Bit(j)) {
            book.m_LinkJoinState[At(j)][0] = 0;
        }
    }
    book.m_nGroupMask[At(slot)] = 0;
}

// One member fewer in slot; true when the slot was freed.
bool DropMember(LinkGroupBook& book, int slot) {
    int& count = book.m_nGroupCount[At(slot)];
    count = count > 0 ? count - 1 : 0;
    if (count == 0) {
        book.m_bGroupInUse[At(slot)] = 0;
        return true;
    }
    return false;
}

void AddMember(LinkGroupBook& book, int slot, int output) {
    book.m_nGroupCount[At(slot)] += 1;
    book.m_nGroupMask[At(slot)] |= Bit(output);
    book.m_LinkJoinState[At(output)] = {0, slot};
}

// An output about to join or create elsewhere leaves the mask of the slot
// it left by a single click, so that slot's members never copy it again.
void LeaveRememberedSlot(LinkGroupBook& book, int output) {
    if (book.m_LinkJoinState[At(output)][0] == 1) {
        book.m_nGroupMask[At(RememberedSlot(book, output))] &= ~Bit(output);
        book.m_LinkJoinState[At(output)][0] = 0;
    }
}

LinkMarks LeaveMarks(const LinkGroupInput& in) {
    return in.output == in.current ? LinkMarks::ClearOthers : LinkMarks::ClearOwn;
}

// A new group in the first free slot, led by the output.
void Create(LinkGroupBook& book, const LinkGroupInput& in, LinkGroupStep& step) {
    const int slot = book.FindFreeLinkGroup();
    step.id = LinkIdOfSlot(slot);
    step.joinPending = 1;
    step.master = in.output;
    step.masterSlot = slot;
    book.m_bGroupInUse[At(slot)] = 1;
    AddMember(book, slot, in.output);
}

// Leaves the output's group; true when its slot was freed.
bool Leave(LinkGroupBook& book, const LinkGroupInput& in, LinkGroupStep& step) {
    const int old = RememberedSlot(book, in.output);
    step.id = LinkIdAlone(in.output);
    step.joinPending = 0;
    book.m_bOutEdited[At(in.output)] = 0;
    return DropMember(book, old);
}

// The group the output joins by a single click: its remembered slot's
// first member still in it (a rejoin), else the current output's group,
// else the group just created; a master whose id names no slot does not
// count. -1: none, the output creates a group.
int JoinMaster(LinkGroupBook& book, const LinkGroupInput& in, bool& rejoin) {
    rejoin = false;
    const int out = in.output;
    if (book.m_LinkJoinState[At(out)][0] == 1 && book.m_bOutEdited[At(out)] == 0) {
        const int slot = RememberedSlot(book, out);
        for (int j = 0; j < kOutputs; ++j) {
            if (j != out && (book.m_nGroupMask[At(slot)] & Bit(j)) &&
                book.m_LinkJoinState[At(j)][0] == 0) {
                rejoin = true;
                return j;
            }
        }
        // Nobody left to rejoin: the slot is forgotten.
        LeaveRememberedSlot(book, out);
    }
    const auto named = [&](int m) {
        return m >= 0 && m < kOutputs && m != out && SlotOfLinkId(in.ids[At(m)]) >= 0;
    };
    if (in.currentChecked && named(in.current)) {
        return in.current;
    }
    if (out != in.current && in.joinPending == 1 && named(in.master)) {
        return in.master;
    }
    return -1;
}

void SingleClickJoin(LinkGroupBook& book, const LinkGroupInput& in, LinkGroupStep& step) {
    bool rejoin = false;
    const int master = JoinMaster(book, in, rejoin);
    if (master < 0) {
        LeaveRememberedSlot(book, in.output);
        Create(book, in, step);
        return;
    }
    const int slot = rejoin ? RememberedSlot(book, in.output) : SlotOfLinkId(in.ids[At(master)]);
    if (!rejoin) {
        LeaveRememberedSlot(book, in.output);
    }
    step.id = LinkIdOfSlot(slot);
    step.copyFrom = master;
    AddMember(book, slot, in.output);
}

}  // namespace

int LinkGroupBook::FindFreeLinkGroup() const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_bGroupInUse[At(slot)] == 0) {
            return slot;
        }
    }
    return 0;
}

LinkGroupStep LinkGroupTransition(LinkGroupBook& book, const LinkGroupInput& in) {
    LinkGroupStep step;
    const int out = in.output;
    const bool known =
        in.kind == WM_LBUTTONDOWN || in.kind == WM_LBUTTONDBLCLK || in.kind == WM_RBUTTONDOWN;
    if (out < 0 || out >= kOutputs || !known || (in.kind == WM_RBUTTONDOWN && !in.checked)) {
        return step;
    }
    step.acted = true;
    step.master = in.master;
    step.joinPending = in.joinPending;
    step.id = in.ids[At(out)];
    if (in.kind == WM_RBUTTONDOWN || (in.kind == WM_LBUTTONDOWN && in.checked)) {
        const bool forGood = in.kind == WM_RBUTTONDOWN;
        const int old = RememberedSlot(book, out);
        const bool freed = Leave(book, in, step);
        step.marks = LeaveMarks(in);
        step.checked = 0;
        if (forGood) {
            book.m_nGroupMask[At(old)] &= ~Bit(out);
            book.m_LinkJoinState[At(out)][0] = 0;
        } else {
            book.m_LinkJoinState[At(out)][0] = 1;
        }
        if (freed) {
            ForgetSlot(book, old);
        }
        if (!forGood) {
            bool anyInUse = false;
            for (int used : book.m_bGroupInUse) {
                anyInUse |= used != 0;
            }
            if (!anyInUse) {
                for (auto& state : book.m_LinkJoinState) {
                    state[0] = 0;
                }
            }
        }
        return step;
    }
    if (in.kind == WM_LBUTTONDBLCLK) {
        if (in.checked) {
            const int old = RememberedSlot(book, out);
            const bool freed = Leave(book, in, step);
            book.m_nGroupMask[At(old)] &= ~Bit(out);
            book.m_LinkJoinState[At(out)][0] = 0;
            if (freed) {
                ForgetSlot(book, old);
            }
        } else {
            LeaveRememberedSlot(book, out);
        }
        Create(book, in, step);
        step.marks = LinkMarks::OnlyOwn;
        step.makeCurrent = true;
        step.checked = 1;
        return step;
    }
    SingleClickJoin(book, in, step);
    step.checked = 1;
    return step;
}
