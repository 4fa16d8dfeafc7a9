/*
 * Sorts the outputs into speaker families by the position code each one drives. Rebuild clears
 * every family, walks g_OutSpkPos in output order to collect members, and then activates each
 * family by its member count. Front sides also keep the codes of their first three members, which
 * set their mode. The optional callback runs last.
 */
#include "image/SpeakerGroups.h"

#include <algorithm>
#include <span>

#include "image/SpeakerPos.h"

SpeakerGroups g_SpeakerGroups;

namespace {

// Full-range codes and the single subwoofer belong to no family.
SpkFamily GroupFamilyOf(int code) {
    const SpeakerPosInfo* info = SpeakerPosInfoOf(code);
    // Full-range and mono-subwoofer codes, and codes outside the table, join no family.
    if (!info || info->role == SpkRole::Full || info->role == SpkRole::Mono) {
        return SpkFamily::None;
    }
    return info->family;
}

void Clear(SpeakerGroups::Family& f) {
    f.state = -1;
    f.members.fill(-1);
}

void Clear(SpeakerGroups::FrontFamily& f) {
    f.state = -1;
    f.mode = -1;
    f.codes.fill(-1);
    f.members.fill(-1);
}

void Activate(SpeakerGroups::Family& f, int count) {
    // One member, or four or more, leaves the state at -1.
    if (count == 2 || count == 3) {
        f.state = 0;
    }
}

void Activate(SpeakerGroups::FrontFamily& f, int count, int tweeter, int woofer) {
    if (count == 2) {
        // Only the first two codes decide the mode. Example: codes {1,2} mean a tweeter without a
        // woofer, giving mode 1. Codes {1,3} give mode 2, and {2,3} give mode 3.
        const auto first2 = std::span(f.codes).first(2);
        const bool hasTweeter = std::ranges::count(first2, tweeter) > 0;
        const bool hasWoofer = std::ranges::count(first2, woofer) > 0;
        f.state = 0;
        f.mode = !hasTweeter ? 3 : hasWoofer ? 2 : 1;
    } else if (count == 3) {
        f.state = 0;
        f.mode = 4;
    }
}

}  // namespace

void SpeakerGroups::Rebuild(const std::function<void()>& done) {
    // Clearing first keeps members from an earlier map from lingering.
    Clear(centre);
    Clear(frontLeft);
    Clear(frontRight);
    Clear(rearLeft);
    Clear(rearRight);
    Clear(subwoofers);

    int centreCount = 0, leftCount = 0, rightCount = 0, rearLCount = 0, rearRCount = 0,
        subCount = 0;
    auto join = [](auto& family, int& count, int k) {
        family.members[static_cast<std::size_t>(k)] = k;
        ++count;
    };
    auto joinFront = [&join](FrontFamily& family, int& count, int k, int code) {
        // Only the first three codes are recorded, but every member still joins.
        if (count < 3) {
            family.codes[static_cast<std::size_t>(count)] = code;
        }
        join(family, count, k);
    };
    for (int k = 0; k < kSpkOutputs; ++k) {
        const int code = g_OutSpkPos[static_cast<std::size_t>(k)];
        switch (GroupFamilyOf(code)) {
            case SpkFamily::Centre:
                join(centre, centreCount, k);
                break;
            case SpkFamily::FrontLeft:
                joinFront(frontLeft, leftCount, k, code);
                break;
            case SpkFamily::FrontRight:
                joinFront(frontRight, rightCount, k, code);
                break;
            case SpkFamily::RearLeft:
                join(rearLeft, rearLCount, k);
                break;
            case SpkFamily::RearRight:
                join(rearRight, rearRCount, k);
                break;
            case SpkFamily::Subwoofer:
                join(subwoofers, subCount, k);
                break;
            case SpkFamily::None:
                break;
        }
    }

    Activate(centre, centreCount);
    Activate(rearLeft, rearLCount);
    Activate(rearRight, rearRCount);
    Activate(subwoofers, subCount);
    // Codes 1 and 3 are the front-left tweeter and woofer; codes 7 and 9 are their front-right
    // counterparts.
    Activate(frontLeft, leftCount, 1, 3);
    Activate(frontRight, rightCount, 7, 9);

    // An empty callback is skipped.
    if (done) {
        done();
    }
}
