/*
 * Turns the simulated device's arguments into SimOptions, as pairs of an option name and its
 * value. Take matches a name against the fixed options first, then the probability table, then the
 * firmware-step table, and checks the value with the parser that fits: whole number, probability
 * or STEP[:TIMES]. ReadSimOptions walks the pairs, stops at the first one that fails, and reports
 * unknown options and bad values apart. SimUsage holds the text shown on help and on any error.
 */
#include "tools/simdevice/SimCommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "wire/FirmwareSteps.h"

namespace {

// STEP[:TIMES], the step in hex (0x3A) or decimal.
bool ParseStepFault(const char* text, SimFirmwareFault kind, SimOptions::StepFault& out) {
    const std::string_view s = text;
    // strtol with base 16 accepts the 0x prefix itself, so only the base has to be chosen. For
    // example, "0x3A:3" gives step 0x3A with times 3, and "58" is read as decimal.
    const bool hex = s.starts_with("0x") || s.starts_with("0X");
    char* end = nullptr;
    // Cleared so that only an overflow in this call reads as an error.
    errno = 0;
    const long step = std::strtol(text, &end, hex ? 16 : 10);
    if (end == text || errno != 0 || !IsFirmwareStep(step)) {
        return false;
    }
    // The step alone means a single frame (times 1).
    out = SimOptions::StepFault{static_cast<int>(step), kind, 1};
    if (*end == '\0') {
        return true;
    }
    if (*end != ':') {
        return false;
    }
    const char* count = end + 1;
    const long times = std::strtol(count, &end, 10);
    // TIMES must be -1 (every frame) or 1..1000000. 0, any other negative value and trailing text
    // after the number are refused.
    if (end == count || *end != '\0' || errno != 0 || times < -1 || times == 0 || times > 1000000) {
        return false;
    }
    out.times = static_cast<int>(times);
    return true;
}

// The whole text must be a number from 0 to 1 inclusive. "0.5x" fails, and a NaN fails both
// comparisons.
bool Probability(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0 && out <= 1;
}

// strtoul accepts a leading minus and wraps it into a large value, so a minus in the first
// character is refused outright. high is the option's upper bound; for example, --port 70000 fails
// against 65535.
bool Whole(const char* text, unsigned long high, unsigned long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && *text != '-' && out <= high;
}

// The options that take a probability, and where it goes.
double* ProbabilityOf(std::string_view name, SimFaults& faults) {
    const std::pair<std::string_view, double*> knobs[] = {
        {"--refuse", &faults.refuse},          {"--drop", &faults.drop},
        {"--corrupt", &faults.corrupt},        {"--delay", &faults.delay},
        {"--other-reply", &faults.otherReply}, {"--unasked", &faults.unasked},
        {"--duplicate", &faults.duplicate},
    };
    for (const auto& [option, knob] : knobs) {
        if (name == option) {
            return knob;
        }
    }
    return nullptr;
}

// The options that fault a firmware step, and how.
std::optional<SimFirmwareFault> StepFaultOf(std::string_view name) {
    const std::pair<std::string_view, SimFirmwareFault> kinds[] = {
        {"--fw-refuse", SimFirmwareFault::Refuse},       {"--fw-silent", SimFirmwareFault::Silent},
        {"--fw-lose", SimFirmwareFault::Lose},           {"--fw-cut", SimFirmwareFault::Cut},
        {"--fw-duplicate", SimFirmwareFault::Duplicate}, {"--fw-stray", SimFirmwareFault::Stray},
    };
    for (const auto& [option, kind] : kinds) {
        if (name == option) {
            return kind;
        }
    }
    return std::nullopt;
}

// One option with its value; false when the value does not fit.
bool Take(std::string_view name, const char* value, SimOptions& o, bool& known) {
    known = true;
    unsigned long n = 0;
    if (name == "--log") {
        o.logPath = value;
        return true;
    }
    if (name == "--port") {
        // The cast keeps the number whole only when ok is true. A false return ends the program
        // anyway.
        const bool ok = Whole(value, 65535, n);
        o.port = static_cast<std::uint16_t>(n);
        return ok;
    }
    if (name == "--seed") {
        const bool ok = Whole(value, 0xFFFFFFFFul, n);
        o.faults.seed = static_cast<std::uint32_t>(n);
        return ok;
    }
    if (name == "--delay-ms") {
        const bool ok = Whole(value, 600000, n);
        o.faults.delayBy = std::chrono::milliseconds(n);
        return ok;
    }
    if (name == "--truncate") {
        const bool ok = Whole(value, 1000000, n);
        o.faults.truncate = static_cast<int>(n);
        return ok;
    }
    if (name == "--other-slot") {
        const bool ok = Whole(value, 6, n);
        o.faults.otherSlot = static_cast<int>(n);
        return ok;
    }
    if (name == "--stray-every") {
        const bool ok = Whole(value, 600000, n);
        o.faults.strayEvery = std::chrono::milliseconds(n);
        return ok;
    }
    if (double* knob = ProbabilityOf(name, o.faults)) {
        return Probability(value, *knob);
    }
    if (const auto kind = StepFaultOf(name)) {
        SimOptions::StepFault fault;
        const bool ok = ParseStepFault(value, *kind, fault);
        o.stepFaults.push_back(fault);
        return ok;
    }
    known = false;
    return false;
}

}  // namespace

std::string SimUsage() {
    return "usage: simdevice [OPTION VALUE]...\n"
           "  --port N          loopback port to serve (0, the default: any free one;\n"
           "                    printed as \"port N\")\n"
           "  --log FILE        append the wire log to FILE\n"
           "  --seed S          seed of the drawn faults\n"
           "Faults of every reply, P a probability (0..1):\n"
           "  --refuse P        refuse (class 0x52) and do nothing: writes, reads and\n"
           "                    firmware steps alike\n"
           "  --drop P          do the request, send no reply\n"
           "  --corrupt P       do the request, flip one bit of the reply\n"
           "  --delay P         do the request, hold the reply back by --delay-ms N\n"
           "  --other-reply P   do the request, answer as if another packet had come\n"
           "                    (a done for a request, a status reply for a write or\n"
           "                    a record request)\n"
           "  --unasked P       before the reply, a reply to a question never asked\n"
           "                    (the input or master block, every byte changed)\n"
           "  --duplicate P     send the reply twice\n"
           "  --truncate N      cut the next N replies short\n"
           "  --other-slot S    answer a request for a record of any other slot with\n"
           "                    slot S's record (1..6; 0, the default: never)\n"
           "  --stray-every MS  while a firmware update runs, an unasked status reply\n"
           "                    every MS milliseconds (0, the default: never)\n"
           "Faults of a firmware step, STEP 0x36..0x3C (hex or decimal), TIMES the\n"
           "step's next frames it hits (default 1, -1 every one); repeat for more:\n"
           "  --fw-refuse STEP[:TIMES]     refuse it, change nothing\n"
           "  --fw-silent STEP[:TIMES]     answer nothing, change nothing\n"
           "  --fw-lose STEP[:TIMES]       take it, lose its answer\n"
           "  --fw-cut STEP[:TIMES]        take it, send half its answer, drop the link\n"
           "  --fw-duplicate STEP[:TIMES]  take it, answer it twice\n"
           "  --fw-stray STEP[:TIMES]      before its answer, another step's done and a\n"
           "                               status reply\n"
           "  -h, --help        this text\n"
           "Runs until SIGINT or SIGTERM.\n";
}

// Every option but the help needs a value. The help, wherever it stands, ends reading at once with
// status 0. Options not given keep what options already held. For example, {"--port", "0",
// "--drop"} ends with "an option lacks its value" and status 2.
std::optional<int> ReadSimOptions(std::span<const char* const> args, SimOptions& options,
                                  std::ostream& out, std::ostream& err) {
    auto wrong = [&](std::string_view why) {
        err << "simdevice: " << why << '\n' << SimUsage();
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        if (name == "--help" || name == "-h") {
            out << SimUsage();
            return 0;
        }
        if (i + 1 >= args.size()) {
            return wrong("an option lacks its value");
        }
        bool known = false;
        // ++i takes the value, so the loop's own increment moves to the next option name.
        if (!Take(name, args[++i], options, known)) {
            return wrong(known ? "invalid value" : "unknown option");
        }
    }
    return std::nullopt;
}
