/*
 * Keeps the link-group dialog's state as plain data. Open copies the masks, unpacks them into an
 * 8x8 relation table, builds up to four group records from it and fills the left and right lists.
 * Clicks on the left list set row flags. The move methods take the flagged rows, may ask about
 * their remaining partners, rewrite both lists and record that something moved. Undo rebuilds
 * everything from the masks kept at Open, and Ok turns the final right list back into masks and
 * apply posts without changing the editor's state.
 */
#include "pages/output/LinkGroupEditor.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"

namespace {

constexpr TextPair kChannelName{"Channel", "通道"};
// The flagged row's name and its partners' names are put in front of this text, which is why it
// starts with a space.
constexpr TextPair kQuestion{" joint debugging, whether to add unselected joint debugging item?",
                             "联调，是否添加未选中的联调项？"};
// Between a row's name and its partners' names, in both languages.
constexpr std::string_view kAnd = "与";

// Converts a channel or group number to the size_t index that the std::array and vector members
// take.
std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

std::string LinkGroupEditor::NameOf(int channel) {
    return std::string(Tr(kChannelName)) + std::to_string(channel + 1);
}

// The order matters: Reset clears the lists and records before BuildGroups reads m_relation, and
// Fill reads the records BuildGroups made. A current outside 0..7 is clamped, so 9 selects the
// last output.
void LinkGroupEditor::Open(const std::array<int, kChannels>& masks, bool newGroup, int current) {
    m_newGroup = newGroup;
    m_current = std::clamp(current, 0, kChannels - 1);
    m_masks = masks;
    for (int i = 0; i < kChannels; ++i) {
        for (int j = 0; j < kChannels; ++j) {
            // Row i holds bits 0..7 of mask i as 0 or 1, so mask 0b101 for the first output gives
            // row 0 = {1,0,1,0,0,0,0,0}; higher bits are dropped.
            m_relation[At(i)][At(j)] = (masks[At(i)] >> j) & 1;
        }
    }
    Reset();
    BuildGroups();
    Fill();
}

// Keeps m_masks, m_relation, m_newGroup and m_current, which Undo rebuilds from; everything else
// goes back to its opening value.
void LinkGroupEditor::Reset() {
    m_leftFlags.fill(false);
    // -1 means TakeFlagged has not stored this channel's mask.
    m_movedMask.fill(-1);
    m_received.fill(false);
    m_moved = false;
    m_chosen.clear();
    for (auto& group : m_groups) {
        group.fill(0);
    }
    m_nGroups = 0;
    m_shown.fill(false);
    m_left.clear();
    m_right.clear();
}

// Groups are numbered in the order of their lowest channel. Masks that
// describe more than four groups keep the first four: a channel of a fifth
// counts as one without partner.
void LinkGroupEditor::BuildGroups() {
    // A record is started only by a channel with a partner other than itself that no earlier
    // record holds, and it copies that channel's row. For example, masks 0b0110 on channels 1 and
    // 2 make one record {0,1,1,0,...} from channel 1; channel 2 is then skipped.
    for (int i = 0; i < kChannels && m_nGroups < kGroups; ++i) {
        bool partner = false;
        for (int j = 0; j < kChannels; ++j) {
            partner |= j != i && m_relation[At(i)][At(j)] == 1;
        }
        if (!partner || RecordOf(i) >= 0) {
            continue;
        }
        m_groups[At(m_nGroups)] = m_relation[At(i)];
        ++m_nGroups;
    }
}

// Scans every record and keeps the last match, so a channel named in two records reports the
// higher one.
int LinkGroupEditor::RecordOf(int channel) const {
    int record = -1;
    for (int k = 0; k < m_nGroups; ++k) {
        if (m_groups[At(k)][At(channel)] == 1) {
            record = k;
        }
    }
    return record;
}

// Both are needed: a channel named in another channel's record whose own row has no partner counts
// as ungrouped.
bool LinkGroupEditor::Grouped(int channel) const {
    const int record = RecordOf(channel);
    if (record < 0) {
        return false;
    }
    for (int j = 0; j < kChannels; ++j) {
        if (j != channel && m_relation[At(channel)][At(j)] == 1) {
            return true;
        }
    }
    return false;
}

void LinkGroupEditor::Fill() {
    int running = 0;
    // Left rows get running IDs 1, 2, ... in the order they are added.
    const auto left = [&](int c) { m_left.push_back({std::to_string(++running), c}); };
    if (m_newGroup) {
        if (Grouped(m_current)) {
            const std::string id = std::to_string(RecordOf(m_current) + 1);
            for (int c = 0; c < kChannels; ++c) {
                // Reads the current output's mask rather than the record, so the current output's
                // own bit puts it on the right as well.
                if ((m_masks[At(m_current)] >> c) & 1) {
                    m_right.push_back({id, c});
                } else {
                    left(c);
                }
            }
        } else {
            m_right.push_back({"1", m_current});
            for (int c = 0; c < kChannels; ++c) {
                if (c != m_current) {
                    left(c);
                }
            }
        }
        return;
    }
    // Join mode: partners of the current output stay left, and members of other groups go right
    // under their record number, which marks that group as shown. Ungrouped outputs other than the
    // current one appear in neither list.
    for (int c = 0; c < kChannels; ++c) {
        if (Grouped(c)) {
            if (m_relation[At(c)][At(m_current)] == 1) {
                left(c);
            } else {
                const int record = RecordOf(c);
                m_right.push_back({std::to_string(record + 1), c});
                m_shown[At(record)] = true;
            }
        } else if (c == m_current) {
            // An ungrouped current output is still listed on the left, so there is a row to move.
            left(c);
        }
    }
    // Only join mode sorts, because only there do the right rows come from several groups.
    SortRight();
}

bool LinkGroupEditor::GroupShown(int group) const {
    return group >= 1 && group <= kGroups && m_shown[At(group - 1)];
}

void LinkGroupEditor::ClickLeft(const std::vector<bool>& selected) {
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        // Rows with no entry in selected are unflagged; flags past the left list's size are left
        // as they were.
        m_leftFlags[row] = row < selected.size() && selected[row];
    }
}

bool LinkGroupEditor::LeftFlag(int row) const {
    return row >= 0 && row < kChannels && m_leftFlags[At(row)];
}

int LinkGroupEditor::CountFlags() const {
    int n = 0;
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        n += m_leftFlags[row] ? 1 : 0;
    }
    return n;
}

// m_movedMask keeps the entries of earlier moves until Reset, so they count toward the question
// again here. A stored mask counts only if it has a bit other than the channel's own: mask 0b11 on
// channel 0 counts, but 0b01 does not.
std::array<bool, LinkGroupEditor::kChannels> LinkGroupEditor::TakeFlagged() {
    std::array<bool, kChannels> names{};
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        if (m_leftFlags[row]) {
            const int c = m_left[row].channel;
            names[At(c)] = true;
            m_movedMask[At(c)] = m_masks[At(c)];
        }
    }
    bool partners = false;
    for (int c = 0; c < kChannels; ++c) {
        partners |= m_movedMask[At(c)] != -1 && (m_movedMask[At(c)] & 0xFF & ~(1 << c)) != 0;
    }
    if (partners) {
        AskPartners(names);
    }
    return names;
}

// Each flagged row whose group still has unflagged members in the left list
// asks whether they go too; a later question of the same press carries the
// earlier rows' parts.
void LinkGroupEditor::AskPartners(std::array<bool, kChannels>& names) {
    std::string question(Tr(kQuestion));
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        if (!m_leftFlags[row]) {
            continue;
        }
        // Partners already flagged, including those flagged by a yes earlier in this loop, are not
        // asked about again. A row flagged by that yes is handled later in the loop as a flagged
        // row.
        const int ch = m_left[row].channel;
        std::string partners;
        std::vector<std::size_t> candidates;
        for (int k = 0; k < m_nGroups; ++k) {
            if (m_groups[At(k)][At(ch)] != 1) {
                continue;
            }
            for (int m = 0; m < kChannels; ++m) {
                if (m == ch || m_groups[At(k)][At(m)] != 1) {
                    continue;
                }
                for (std::size_t other = 0; other < m_left.size(); ++other) {
                    if (m_left[other].channel == m && !m_leftFlags[other]) {
                        candidates.push_back(other);
                        partners += NameOf(m) + " ";
                    }
                }
            }
        }
        if (partners.empty()) {
            continue;
        }
        // For example, if channel 0 with partner 1 is asked first and channel 2 with partner 3
        // second, the second text begins "Channel3与Channel4 Channel1与Channel2 ".
        question = NameOf(ch) + std::string(kAnd) + partners + question;
        // A yes flags the partners' rows, so DeleteFlagged removes them from the left list along
        // with the rest.
        if (AfxMessageBox(question, MB_YESNO, 0) == IDYES) {
            for (std::size_t other : candidates) {
                m_leftFlags[other] = true;
                names[At(m_left[other].channel)] = true;
            }
        }
    }
}

// Unflagged rows keep their order and IDs; MoveToNewGroup renumbers them afterwards, MoveToGroup
// does not.
void LinkGroupEditor::DeleteFlagged() {
    std::vector<Row> kept;
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        if (!m_leftFlags[row]) {
            kept.push_back(m_left[row]);
        }
    }
    m_left = std::move(kept);
    m_leftFlags.fill(false);
}

// The new right list is every channel already there plus each taken one, in channel order, all
// under the first right row's old ID (empty when the right list was empty).
bool LinkGroupEditor::MoveToNewGroup() {
    if (!m_newGroup || CountFlags() == 0) {
        return false;
    }
    std::array<bool, kChannels> names = TakeFlagged();
    for (const Row& row : m_right) {
        names[At(row.channel)] = true;
    }
    const std::string id = m_right.empty() ? std::string() : m_right.front().id;
    DeleteFlagged();
    m_right.clear();
    for (int c = 0; c < kChannels; ++c) {
        if (names[At(c)]) {
            m_right.push_back({id, c});
        }
    }
    for (std::size_t row = 0; row < m_left.size(); ++row) {
        m_left[row].id = std::to_string(row + 1);
    }
    m_moved = true;
    return true;
}

// m_chosen keeps only the group of the last move; earlier groups are remembered in m_received.
bool LinkGroupEditor::MoveToGroup(int group) {
    if (m_newGroup || !GroupShown(group) || CountFlags() == 0) {
        return false;
    }
    m_chosen = std::to_string(group);
    const std::array<bool, kChannels> names = TakeFlagged();
    for (int c = 0; c < kChannels; ++c) {
        if (names[At(c)]) {
            m_right.push_back({m_chosen, c});
        }
    }
    DeleteFlagged();
    SortRight();
    // Lets Ok apply this group even when a later move chose another.
    m_received[At(group - 1)] = true;
    m_moved = true;
    return true;
}

// Reset clears m_moved, so a second "<<" returns false.
bool LinkGroupEditor::Undo() {
    if (!m_moved) {
        return false;
    }
    Reset();
    BuildGroups();
    Fill();
    return true;
}

// By ID text, then name, as bytes.
void LinkGroupEditor::SortRight() {
    // stable_sort keeps rows with equal keys in list order. IDs "1".."4" compare as text in number
    // order, and names with the one-digit numbers 1..8 compare in channel order.
    std::stable_sort(m_right.begin(), m_right.end(), [](const Row& a, const Row& b) {
        if (a.id != b.id) {
            return a.id < b.id;
        }
        return NameOf(a.channel) < NameOf(b.channel);
    });
}

// With anyId every row counts; otherwise only rows whose ID equals id. For example, rows ("2", 1)
// and ("2", 4) give 0b10010 for id "2".
int LinkGroupEditor::MaskOf(const std::vector<Row>& rows, const std::string& id, bool anyId) {
    int mask = 0;
    for (const Row& row : rows) {
        if (anyId || row.id == id) {
            mask |= 1 << row.channel;
        }
    }
    return mask;
}

// A left channel whose relation named j loses bit j once j is no longer on the left; partners
// still on the left keep their bits.
void LinkGroupEditor::ClearOldPartners(std::array<int, kChannels>& masks) const {
    const auto inLeft = [this](int c) {
        return std::any_of(m_left.begin(), m_left.end(),
                           [c](const Row& row) { return row.channel == c; });
    };
    for (const Row& row : m_left) {
        const int ch = row.channel;
        for (int j = 0; j < kChannels; ++j) {
            if (j != ch && m_relation[At(ch)][At(j)] == 1 && !inLeft(j)) {
                masks[At(ch)] &= ~(1 << j);
            }
        }
    }
}

bool LinkGroupEditor::Ok(std::array<int, kChannels>& masks, std::vector<Apply>& applies) const {
    // Starting from the opening masks means that when nothing moved, they come back unchanged with
    // no applies.
    masks = m_masks;
    applies.clear();
    if (!m_moved) {
        return true;
    }
    if (m_newGroup) {
        ClearOldPartners(masks);
        // Every right row's channel gets the same mask of all right channels, so channels 0, 2 and
        // 5 each get 0b100101. The apply names the current output with mode 0.
        const int group = MaskOf(m_right, {}, true);
        for (const Row& row : m_right) {
            masks[At(row.channel)] = group;
        }
        applies.push_back({m_current, 0});
        return true;
    }
    // Reads the last character of m_chosen as a digit; an empty m_chosen gives 0, which fails the
    // check below.
    const int chosen = m_chosen.empty() ? 0 : m_chosen.back() - '0';
    // A group's master is the lowest channel of its record from Open; a number past m_nGroups
    // finds an all-zero record and gives -1.
    const auto masterOf = [this](int group) {
        for (int c = 0; c < kChannels; ++c) {
            if (m_groups[At(group - 1)][At(c)] == 1) {
                return c;
            }
        }
        return -1;
    };
    if (chosen < 1 || chosen > kGroups || masterOf(chosen) < 0) {
        return false;
    }
    ClearOldPartners(masks);
    // Every group that received rows is applied, the chosen one last, so a
    // row moved into another group before the last move keeps its place.
    std::vector<int> order;
    for (int g = 1; g <= kGroups; ++g) {
        if (m_received[At(g - 1)] && g != chosen && masterOf(g) >= 0) {
            order.push_back(g);
        }
    }
    order.push_back(chosen);
    for (int g : order) {
        // Each applied group's members get the mask of all right rows carrying that group's ID,
        // and its master is posted with mode 1.
        const int group = MaskOf(m_right, std::to_string(g), false);
        for (int c = 0; c < kChannels; ++c) {
            if ((group >> c) & 1) {
                masks[At(c)] = group;
            }
        }
        applies.push_back({masterOf(g), 1});
    }
    return true;
}
