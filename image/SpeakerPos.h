#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/TextTable.h"

// Speaker positions (codes 0..30) and the rules that decide which positions
// the output menus still offer. Only the GUI thread touches these tables.

inline constexpr int kSpkCodeCount = 31;  // codes 0..30; 0 = no position
inline constexpr int kSpkOutputs = 12;

// Menu state of a code.
inline constexpr std::uint8_t kSpkBlocked = 1;
inline constexpr std::uint8_t kSpkTaken = 2;
inline constexpr std::uint8_t kSpkFree = 3;

// Menu command of a code: 4100 + code.
inline constexpr int kSpkMenuIdBase = 4100;

enum class SpkFamily { None, FrontLeft, FrontRight, RearLeft, RearRight, Centre, Subwoofer };

// Role of a code inside its family. Side families use Tweeter..Full in this
// order; centre uses Tweeter, Woofer, Full; subwoofers Left, Right, Mono.
enum class SpkRole {
    Tweeter,
    Midrange,
    Woofer,
    MidTweeter,
    MidWoofer,
    Full,
    Left,
    Right,
    Mono,
    None
};

struct SpeakerPosInfo {
    TextPair text;
    int textIdEn;  // string 6200 + code
    int textIdZh;  // string 6300 + code
    SpkFamily family;
    SpkRole role;
    int mirror;  // code on the other side, -1 when none
    int side;    // 0 left, 1 right, -1 none
};

// One row per code 0..30.
extern const std::array<SpeakerPosInfo, kSpkCodeCount> g_SpeakerPosInfo;

// Row of code, or nullptr for a code outside 0..30.
const SpeakerPosInfo* SpeakerPosInfoOf(int code);
// Display text of code in the current language; "" for an unknown code.
std::string_view SpeakerPosText(int code);

// The speaker-position table: the menu state of every code followed directly
// by the code of every output. Pages copy the 43 bytes as one block.
struct SpeakerPosTable {
    std::array<std::uint8_t, kSpkCodeCount> state;
    std::array<std::uint8_t, kSpkOutputs> output;
};
static_assert(sizeof(SpeakerPosTable) == 43, "the table is copied as 43 bytes");

extern SpeakerPosTable g_SpkPosTable;
extern std::array<std::uint8_t, kSpkCodeCount>& g_SpkPosState;  // g_SpkPosTable.state
extern std::array<std::uint8_t, kSpkOutputs>& g_OutSpkPos;      // g_SpkPosTable.output
// The start-up map, restored by the output page.
extern SpeakerPosTable g_SpkPosDefault;

// Outputs with mirrored positions.
struct SpkPair {
    std::int32_t first;
    std::int32_t second;
    std::int32_t valid;
};
inline constexpr int kSpkPairCount = 6;
extern std::array<SpkPair, kSpkPairCount> g_SpkMirrorPairs;
extern std::array<SpkPair, kSpkPairCount> g_SpkLRPairs;  // left output first

// Every byte of the table becomes free; the caller stores the codes next.
void Spk_Pos_Reset();
// Takes every output's code in output order; codes above 30 are skipped.
void Spk_Pos_Update();
// Marks code taken and blocks what conflicts with it. The state a code had
// before is not looked at.
void Spk_Pos_Take(int code);
// Frees code, given up by output, and unblocks what nothing else blocks: the
// code's pair family (both sides) or trio is taken again from the codes the
// other outputs hold, in output order. An output that gives its code up
// stores its next code (or 0) before another release, or it still counts.
//
// A move (release, store, take) on a rebuilt table therefore leaves the
// states of a rebuild (Reset, codes, Update) in which the moved output comes
// last. That is the rebuild itself when the new code is 0 or its family's
// codes keep the rules, as every code the menus offer on a map that keeps
// them does. On a map that breaks the rules (a device may send one) the order
// of the takes decides: the new code is marked taken on top of the others,
// where a rebuild takes it in its output's place and may leave it blocked.
void Spk_Pos_Release(int code, int output);
// Later outputs repeating an earlier output's code get 0; 1 when any did.
int Spk_Pos_RemoveDuplicates();
// 1 when one of outputs 0..7 has a position.
int Spk_Pos_AnyAssigned();
// Fill the pair tables; 1 when a pair exists.
int Spk_Pos_FindPairs();
int Spk_Pos_FindLRPairs();
// Side of output's code: 0 left, 1 right, -1 none.
int Spk_Pos_Side(int output);
// A blocked state becomes free; taken and free stay.
std::uint8_t Spk_Pos_Unblock(std::uint8_t state);
// 1 when a rear tweeter or rear woofer (13, 14, 16, 17) is taken.
int Spk_Pos_RearTweeterOrWooferTaken();
// 1 when outputs a and b (two outputs) both hold component codes, not full
// range, of one side family, or the centre tweeter and woofer.
int Spk_Pos_SameSideComponents(int a, int b);
// 1 when a component code of the front (rear) pair family is taken, on
// either side.
int Spk_Pos_AnyFrontComponent();
int Spk_Pos_AnyRearComponent();

// Family handlers behind Take and Release; a release handler leaves output
// out.
void Spk_Pos_TakeNone();
void Spk_Pos_ReleaseNone(int output);
void Spk_Pos_TakeFrontLeft(int code);
void Spk_Pos_ReleaseFrontLeft(int code, int output);
void Spk_Pos_TakeFrontRight(int code);
void Spk_Pos_ReleaseFrontRight(int code, int output);
void Spk_Pos_TakeRearLeft(int code);
void Spk_Pos_ReleaseRearLeft(int code, int output);
void Spk_Pos_TakeRearRight(int code);
void Spk_Pos_ReleaseRearRight(int code, int output);
void Spk_Pos_TakeCentre(int code);
void Spk_Pos_ReleaseCentre(int code, int output);
void Spk_Pos_TakeSub(int code);
void Spk_Pos_ReleaseSub(int code, int output);
// Copy one side's states to its partner side (the partner's taken codes stay).
void Spk_Pos_MirrorFrontLeft();
void Spk_Pos_MirrorFrontRight();
void Spk_Pos_MirrorRearLeft();
void Spk_Pos_MirrorRearRight();
