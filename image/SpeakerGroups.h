#pragma once

#include <array>
#include <functional>

// The outputs sorted into speaker families by the position each drives, so
// that a delay or level step on one member can follow on the others. -1 means
// empty or inactive throughout. Only the GUI thread uses it.
class SpeakerGroups {
public:
    // members[k] is k when output k belongs to the family, else -1.
    struct Family {
        int state = -1;  // 0 with two or three members (the pages may set 1), else -1
        std::array<int, 12> members{};
    };

    // A front side also records which drivers it holds.
    struct FrontFamily {
        int state = -1;
        // 1 tweeter without woofer, 2 tweeter and woofer, 3 no tweeter (from
        // the first two codes), 4 three members.
        int mode = -1;
        std::array<int, 3> codes{};  // codes of the first three members in output order
        std::array<int, 12> members{};
    };

    Family centre;
    FrontFamily frontLeft;
    FrontFamily frontRight;
    Family rearLeft;
    Family rearRight;
    Family subwoofers;

    // Rebuilds every family from g_OutSpkPos, then calls done when given (the
    // page that asked hides itself).
    void Rebuild(const std::function<void()>& done = {});
};

extern SpeakerGroups g_SpeakerGroups;
