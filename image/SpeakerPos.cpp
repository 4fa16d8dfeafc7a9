#include "image/SpeakerPos.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using F = SpkFamily;
using R = SpkRole;

constexpr SpeakerPosInfo Row(int code, std::string_view en, std::string_view zh, F family, R role,
                             int mirror, int side) {
    return {{en, zh}, 6200 + code, 6300 + code, family, role, mirror, side};
}

}  // namespace

const std::array<SpeakerPosInfo, kSpkCodeCount> g_SpeakerPosInfo = {{
    Row(0, "NULL", "空", F::None, R::None, -1, -1),
    Row(1, "FL-Tweeter", "前置左高频", F::FrontLeft, R::Tweeter, 7, 0),
    Row(2, "FL-Midrange", "前置左中频", F::FrontLeft, R::Midrange, 8, 0),
    Row(3, "FL-Woofer", "前置左低频", F::FrontLeft, R::Woofer, 9, 0),
    Row(4, "FL-M && T", "前置左中高频", F::FrontLeft, R::MidTweeter, 10, 0),
    Row(5, "FL-M && WF", "前置左中低频", F::FrontLeft, R::MidWoofer, 11, 0),
    Row(6, "FL-Full", "前置左全频", F::FrontLeft, R::Full, 12, 0),
    Row(7, "FR-Tweeter", "前置右高频", F::FrontRight, R::Tweeter, 1, 1),
    Row(8, "FR-Midrange", "前置右中频", F::FrontRight, R::Midrange, 2, 1),
    Row(9, "FR-Woofer", "前置右低频", F::FrontRight, R::Woofer, 3, 1),
    Row(10, "FR-M && T", "前置右中高频", F::FrontRight, R::MidTweeter, 4, 1),
    Row(11, "FR-M && WF", "前置右中低频", F::FrontRight, R::MidWoofer, 5, 1),
    Row(12, "FR-Full", "前置右全频", F::FrontRight, R::Full, 6, 1),
    Row(13, "RL-Tweeter", "后置左高频", F::RearLeft, R::Tweeter, 16, 0),
    Row(14, "RL-Woofer", "后置左低频", F::RearLeft, R::Woofer, 17, 0),
    Row(15, "RL-Full", "后置左全频", F::RearLeft, R::Full, 18, 0),
    Row(16, "RR-Tweeter", "后置右高频", F::RearRight, R::Tweeter, 13, 1),
    Row(17, "RR-Woofer", "后置右低频", F::RearRight, R::Woofer, 14, 1),
    Row(18, "RR-Full", "后置右全频", F::RearRight, R::Full, 15, 1),
    Row(19, "C-Tweeter", "中置高频", F::Centre, R::Tweeter, -1, -1),
    Row(20, "C-Woofer", "中置低频", F::Centre, R::Woofer, -1, -1),
    Row(21, "C-Full", "中置全频", F::Centre, R::Full, -1, -1),
    Row(22, "L-Subwoofer", "左超低频", F::Subwoofer, R::Left, 23, 0),
    Row(23, "R-Subwoofer", "右超低频", F::Subwoofer, R::Right, 22, 1),
    Row(24, "Subwoofer", "超低频", F::Subwoofer, R::Mono, -1, -1),
    Row(25, "RL-Midrange", "后置左中频", F::RearLeft, R::Midrange, 28, 0),
    Row(26, "RL-M && T", "后置左中高频", F::RearLeft, R::MidTweeter, 29, 0),
    Row(27, "RL-M && WF", "后置左中低频", F::RearLeft, R::MidWoofer, 30, 0),
    Row(28, "RR-Midrange", "后置右中频", F::RearRight, R::Midrange, 25, 1),
    Row(29, "RR-M && T", "后置右中高频", F::RearRight, R::MidTweeter, 26, 1),
    Row(30, "RR-M && WF", "后置右中低频", F::RearRight, R::MidWoofer, 27, 1),
}};

SpeakerPosTable g_SpkPosTable{};
std::array<std::uint8_t, kSpkCodeCount>& g_SpkPosState = g_SpkPosTable.state;
std::array<std::uint8_t, kSpkOutputs>& g_OutSpkPos = g_SpkPosTable.output;
SpeakerPosTable g_SpkPosDefault{};
std::array<SpkPair, kSpkPairCount> g_SpkMirrorPairs{};
std::array<SpkPair, kSpkPairCount> g_SpkLRPairs{};

const SpeakerPosInfo* SpeakerPosInfoOf(int code) {
    if (code < 0 || code >= kSpkCodeCount) {
        return nullptr;
    }
    return &g_SpeakerPosInfo[static_cast<std::size_t>(code)];
}

std::string_view SpeakerPosText(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    return info ? Tr(info->text) : std::string_view();
}

namespace {

// Roles of a side family, in the order of its code list.
enum Role { T, M, W, MT, MW, Full, kRoles };

// A side family's codes by role and its partner on the other side.
struct Side {
    std::array<int, kRoles> codes;
    int partner;
};

enum SideIndex { kFrontLeft, kFrontRight, kRearLeft, kRearRight };

constexpr std::array<Side, 4> kSides = {{
    {{1, 2, 3, 4, 5, 6}, kFrontRight},
    {{7, 8, 9, 10, 11, 12}, kFrontLeft},
    {{13, 25, 14, 26, 27, 15}, kRearRight},
    {{16, 28, 17, 29, 30, 18}, kRearLeft},
}};

// Take rules: the state each role of the side gets when a role is taken.
// kBlock blocks; any other value unblocks unless a role in that mask is held.
constexpr int kBlock = -1;
constexpr int Mask(Role r) {
    return 1 << r;
}
constexpr int kTakeRules[kRoles][kRoles] = {
    /* T  */ {0, Mask(MW), Mask(MW), kBlock, Mask(M) | Mask(W), kBlock},
    /* M  */ {0, 0, 0, kBlock, kBlock, kBlock},
    /* W  */ {Mask(MT), Mask(MT), 0, Mask(M) | Mask(T), kBlock, kBlock},
    /* MT */ {kBlock, kBlock, 0, 0, kBlock, kBlock},
    /* MW */ {0, kBlock, kBlock, kBlock, 0, kBlock},
    /* F  */ {kBlock, kBlock, kBlock, kBlock, kBlock, 0},
};

std::uint8_t& StateOf(int code) {
    return g_SpkPosState[static_cast<std::size_t>(code)];
}

bool IsTaken(int code) {
    return StateOf(code) == kSpkTaken;
}

// Role of code on side s (the caller has checked that code belongs to it).
Role RoleOn(const Side& s, int code) {
    return static_cast<Role>(std::find(s.codes.begin(), s.codes.end(), code) - s.codes.begin());
}

// A role is held when its code on either side of the pair family is taken.
bool Held(const Side& s, int mask) {
    const Side& o = kSides[s.partner];
    for (int r = 0; r < kRoles; ++r) {
        if ((mask & (1 << r)) && (IsTaken(s.codes[r]) || IsTaken(o.codes[r]))) {
            return true;
        }
    }
    return false;
}

void Mirror(int from) {
    const Side& s = kSides[from];
    const Side& o = kSides[s.partner];
    for (int r = 0; r < kRoles; ++r) {
        if (!IsTaken(o.codes[r])) {
            StateOf(o.codes[r]) = IsTaken(s.codes[r]) ? kSpkFree : StateOf(s.codes[r]);
        }
    }
}

void TakeSide(int side, int code) {
    const Side& s = kSides[side];
    const Role taken = RoleOn(s, code);
    // Every rule looks at the states as they were before this take.
    std::array<std::uint8_t, kRoles> next{};
    for (int r = 0; r < kRoles; ++r) {
        const int rule = kTakeRules[taken][r];
        const std::uint8_t state = StateOf(s.codes[r]);
        if (r == taken) {
            next[r] = kSpkTaken;
        } else {
            next[r] = (rule == kBlock || Held(s, rule)) ? kSpkBlocked : Spk_Pos_Unblock(state);
        }
    }
    for (int r = 0; r < kRoles; ++r) {
        StateOf(s.codes[r]) = next[r];
    }
    Mirror(side);
}

// Centre and subwoofers: two single drivers and one code that replaces both.
struct Trio {
    int first;
    int second;
    int full;
};
constexpr Trio kCentre{19, 20, 21};
constexpr Trio kSub{22, 23, 24};

void TakeTrio(const Trio& t, int code) {
    if (code == t.first) {
        StateOf(t.first) = kSpkTaken;
        StateOf(t.second) = Spk_Pos_Unblock(StateOf(t.second));
        StateOf(t.full) = kSpkBlocked;
    } else if (code == t.second) {
        StateOf(t.first) = Spk_Pos_Unblock(StateOf(t.first));
        StateOf(t.second) = kSpkTaken;
        StateOf(t.full) = kSpkBlocked;
    } else if (code == t.full) {
        StateOf(t.first) = kSpkBlocked;
        StateOf(t.second) = kSpkBlocked;
        StateOf(t.full) = kSpkTaken;
    }
}

// The codes whose states depend on each other: a pair family (both sides) or
// a trio. Code 0 and codes above 30 belong to none.
enum class Group { None, Front, Rear, Centre, Subwoofer };

Group GroupOf(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    switch (info ? info->family : SpkFamily::None) {
        case SpkFamily::FrontLeft:
        case SpkFamily::FrontRight:
            return Group::Front;
        case SpkFamily::RearLeft:
        case SpkFamily::RearRight:
            return Group::Rear;
        case SpkFamily::Centre:
            return Group::Centre;
        case SpkFamily::Subwoofer:
            return Group::Subwoofer;
        case SpkFamily::None:
            break;
    }
    return Group::None;
}

// A release computes the code's group again as a rebuild would without the
// output that gives the code up: every code of the group free, then the take
// rule of each other output's code in output order. Undoing only the
// released code's own blocking is not enough: a code on the other side may
// block the same roles (front-left midrange given up while front-right woofer
// stays must keep both midrange-woofers blocked).
//
// The outputs' codes, not the states, say what is still held: on a map that
// breaks the rules a later take can block a code that an output holds
// (front-left full and tweeter on outputs 0 and 1 leave the full range
// blocked), and a release that went by the states would offer that code as
// free to every output once the tweeter goes.
void ReleaseGroup(int code, int output) {
    const Group group = GroupOf(code);
    for (int c = 1; c < kSpkCodeCount; ++c) {
        if (GroupOf(c) == group) {
            StateOf(c) = kSpkFree;
        }
    }
    for (int i = 0; i < kSpkOutputs; ++i) {
        const int c = g_OutSpkPos[static_cast<std::size_t>(i)];
        if (i != output && GroupOf(c) == group) {
            Spk_Pos_Take(c);
        }
    }
}

bool InFamily(int code, SpkFamily family) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    return info && info->family == family;
}

// The family handlers ignore a code of another family.
void TakeOnSide(SpkFamily family, int side, int code) {
    if (InFamily(code, family)) {
        TakeSide(side, code);
    }
}

void ReleaseIn(SpkFamily family, int code, int output) {
    if (InFamily(code, family)) {
        ReleaseGroup(code, output);
    }
}

int MirrorOf(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    return info ? info->mirror : -1;
}

int FillPairs(std::array<SpkPair, kSpkPairCount>& pairs) {
    for (SpkPair& p : pairs) {
        p.valid = 0;
    }
    for (int i = 0; i < kSpkOutputs - 1; ++i) {
        const int m = MirrorOf(g_OutSpkPos[static_cast<std::size_t>(i)]);
        if (m < 0) {
            continue;
        }
        for (int j = i + 1; j < kSpkOutputs; ++j) {
            if (g_OutSpkPos[static_cast<std::size_t>(j)] != m) {
                continue;
            }
            auto free = std::find_if(pairs.begin(), pairs.end(),
                                     [](const SpkPair& p) { return p.valid == 0; });
            if (free != pairs.end()) {
                *free = {i, j, 1};
            }
            break;
        }
    }
    return std::any_of(pairs.begin(), pairs.end(), [](const SpkPair& p) { return p.valid; }) ? 1
                                                                                             : 0;
}

// The family whose component codes code belongs to, or nullopt for a full
// range code, a subwoofer, none or a code outside.
std::optional<SpkFamily> ComponentFamilyOf(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    if (!info || info->role == SpkRole::Full || info->family == SpkFamily::None ||
        info->family == SpkFamily::Subwoofer) {
        return std::nullopt;
    }
    return info->family;
}

int AnyComponentTaken(int side) {
    for (int which : {side, kSides[side].partner}) {
        for (int r = T; r < Full; ++r) {
            if (IsTaken(kSides[which].codes[r])) {
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int Spk_Pos_RearTweeterOrWooferTaken() {
    for (int code : {13, 14, 16, 17}) {
        if (IsTaken(code)) {
            return 1;
        }
    }
    return 0;
}

int Spk_Pos_SameSideComponents(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= kSpkOutputs || b >= kSpkOutputs) {
        return 0;
    }
    const auto first = ComponentFamilyOf(g_OutSpkPos[static_cast<std::size_t>(a)]);
    const auto second = ComponentFamilyOf(g_OutSpkPos[static_cast<std::size_t>(b)]);
    return first && first == second ? 1 : 0;
}

int Spk_Pos_AnyFrontComponent() {
    return AnyComponentTaken(kFrontLeft);
}

int Spk_Pos_AnyRearComponent() {
    return AnyComponentTaken(kRearLeft);
}

std::uint8_t Spk_Pos_Unblock(std::uint8_t state) {
    return state == kSpkBlocked ? kSpkFree : state;
}

void Spk_Pos_Reset() {
    g_SpkPosState.fill(kSpkFree);
    g_OutSpkPos.fill(kSpkFree);
}

void Spk_Pos_Update() {
    for (std::uint8_t code : g_OutSpkPos) {
        Spk_Pos_Take(code);
    }
}

void Spk_Pos_Take(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    if (!info) {
        return;
    }
    switch (info->family) {
        case SpkFamily::None:
            Spk_Pos_TakeNone();
            break;
        case SpkFamily::FrontLeft:
            Spk_Pos_TakeFrontLeft(code);
            break;
        case SpkFamily::FrontRight:
            Spk_Pos_TakeFrontRight(code);
            break;
        case SpkFamily::RearLeft:
            Spk_Pos_TakeRearLeft(code);
            break;
        case SpkFamily::RearRight:
            Spk_Pos_TakeRearRight(code);
            break;
        case SpkFamily::Centre:
            Spk_Pos_TakeCentre(code);
            break;
        case SpkFamily::Subwoofer:
            Spk_Pos_TakeSub(code);
            break;
    }
}

void Spk_Pos_Release(int code, int output) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    if (!info) {
        return;
    }
    switch (info->family) {
        case SpkFamily::None:
            Spk_Pos_ReleaseNone(output);
            break;
        case SpkFamily::FrontLeft:
            Spk_Pos_ReleaseFrontLeft(code, output);
            break;
        case SpkFamily::FrontRight:
            Spk_Pos_ReleaseFrontRight(code, output);
            break;
        case SpkFamily::RearLeft:
            Spk_Pos_ReleaseRearLeft(code, output);
            break;
        case SpkFamily::RearRight:
            Spk_Pos_ReleaseRearRight(code, output);
            break;
        case SpkFamily::Centre:
            Spk_Pos_ReleaseCentre(code, output);
            break;
        case SpkFamily::Subwoofer:
            Spk_Pos_ReleaseSub(code, output);
            break;
    }
}

void Spk_Pos_TakeNone() {
    g_SpkPosState[0] = kSpkTaken;
}

void Spk_Pos_ReleaseNone(int output) {
    bool otherHasNone = false;
    for (int k = 0; k < kSpkOutputs; ++k) {
        otherHasNone |= k != output && g_OutSpkPos[static_cast<std::size_t>(k)] == 0;
    }
    g_SpkPosState[0] = otherHasNone ? kSpkTaken : kSpkFree;
}

void Spk_Pos_TakeFrontLeft(int code) {
    TakeOnSide(SpkFamily::FrontLeft, kFrontLeft, code);
}
void Spk_Pos_ReleaseFrontLeft(int code, int output) {
    ReleaseIn(SpkFamily::FrontLeft, code, output);
}
void Spk_Pos_TakeFrontRight(int code) {
    TakeOnSide(SpkFamily::FrontRight, kFrontRight, code);
}
void Spk_Pos_ReleaseFrontRight(int code, int output) {
    ReleaseIn(SpkFamily::FrontRight, code, output);
}
void Spk_Pos_TakeRearLeft(int code) {
    TakeOnSide(SpkFamily::RearLeft, kRearLeft, code);
}
void Spk_Pos_ReleaseRearLeft(int code, int output) {
    ReleaseIn(SpkFamily::RearLeft, code, output);
}
void Spk_Pos_TakeRearRight(int code) {
    TakeOnSide(SpkFamily::RearRight, kRearRight, code);
}
void Spk_Pos_ReleaseRearRight(int code, int output) {
    ReleaseIn(SpkFamily::RearRight, code, output);
}

void Spk_Pos_TakeCentre(int code) {
    TakeTrio(kCentre, code);
}
void Spk_Pos_ReleaseCentre(int code, int output) {
    ReleaseIn(SpkFamily::Centre, code, output);
}
void Spk_Pos_TakeSub(int code) {
    TakeTrio(kSub, code);
}
void Spk_Pos_ReleaseSub(int code, int output) {
    ReleaseIn(SpkFamily::Subwoofer, code, output);
}

void Spk_Pos_MirrorFrontLeft() {
    Mirror(kFrontLeft);
}
void Spk_Pos_MirrorFrontRight() {
    Mirror(kFrontRight);
}
void Spk_Pos_MirrorRearLeft() {
    Mirror(kRearLeft);
}
void Spk_Pos_MirrorRearRight() {
    Mirror(kRearRight);
}

int Spk_Pos_RemoveDuplicates() {
    int changed = 0;
    for (std::size_t i = 0; i + 1 < g_OutSpkPos.size(); ++i) {
        const std::uint8_t c = g_OutSpkPos[i];
        if (c == 0) {
            continue;
        }
        for (std::size_t j = i + 1; j < g_OutSpkPos.size(); ++j) {
            if (g_OutSpkPos[j] == c) {
                g_OutSpkPos[j] = 0;
                changed = 1;
            }
        }
    }
    return changed;
}

int Spk_Pos_AnyAssigned() {
    // The output-map lock is about outputs 1..8 only.
    return std::any_of(g_OutSpkPos.begin(), g_OutSpkPos.begin() + 8,
                       [](std::uint8_t c) { return c != 0; })
               ? 1
               : 0;
}

int Spk_Pos_FindPairs() {
    return FillPairs(g_SpkMirrorPairs);
}

int Spk_Pos_FindLRPairs() {
    if (!FillPairs(g_SpkLRPairs)) {
        return 0;
    }
    for (SpkPair& p : g_SpkLRPairs) {
        if (p.valid && Spk_Pos_Side(p.first) == 1) {
            std::swap(p.first, p.second);
        }
    }
    return 1;
}

int Spk_Pos_Side(int output) {
    if (output < 0 || output >= kSpkOutputs) {
        return -1;
    }
    const SpeakerPosInfo* info = SpeakerPosInfoOf(g_OutSpkPos[static_cast<std::size_t>(output)]);
    return info ? info->side : -1;
}
