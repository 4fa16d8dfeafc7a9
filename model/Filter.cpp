/*
 * Implements CFilter, which holds one EQ band or crossover filter: its settings, the frequency the
 * device is sent, its record encodings and its place on the response graph. Setters change fields,
 * rebuild marker geometry through CalcMarker (bands with handles) or CalcCrossoverMarker, flag the
 * cached curves stale and usually call Mark. GetResponse and Outline compute curves lazily and
 * keep them until InvalidateResponse or SetPlotRect. GetBandRecord and StoreCrossover write the
 * device frequency, and SetBandRecord and LoadCrossover read records back, ending with
 * StepDeviceFrequency(0). Drag methods turn pointer positions into frequency, gain or bandwidth
 * codes and call the setters only when a value differs.
 */
#include "model/Filter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "image/Flags.h"
#include "model/ArchiveValues.h"
#include "model/FilterSlider.h"
#include "platform/core/ByteArchive.h"
#include "platform/core/TextTable.h"

namespace {

// Low shelves are held at or below this frequency and high shelves at or above it, both in
// SetShelf and in DragMarker.
constexpr int kShelfLimitHz = 2000;
// Dragging is limited to +-12 dB, narrower than the -20..+20 dB a gain code can carry.
constexpr double kMaxDragDb = 12.0;
constexpr double kResetBandwidth = 0.65;
// Every crossover drag is held at or below this frequency.
constexpr int kDragLimitHz = kMaxFreqHz;
// Drag variants of a crossover filter; the others (8, 9, 12) are plain.
constexpr int kDragFromEdge = 10;  // no jump to 20 Hz at the left edge
constexpr int kDragTweeter = 11;   // as 10; a high-pass may also jump to the top
// The ranges of the two held crossover drags.
constexpr int kLowHighPassMax = 100;
constexpr int kMidHighPassMax = 1000;
constexpr int kMidLowPassMin = 5000;
// What a band record's frequency word can carry.
constexpr int kMaxRecordFreqHz = 0xFFFF;

// Where a crossover's half of the crossover record lies.
struct CrossoverFields {
    // Byte offsets into XoverRecord for one crossover's frequency word, family byte and slope
    // byte.
    std::size_t frequency, family, slope;
};
constexpr CrossoverFields kHighPassFields{XoverRecord::kHighPassFreq, XoverRecord::kHighPassFamily,
                                          XoverRecord::kHighPassSlope};
constexpr CrossoverFields kLowPassFields{XoverRecord::kLowPassFreq, XoverRecord::kLowPassFamily,
                                         XoverRecord::kLowPassSlope};

// Null for any kind other than high-pass or low-pass, so StoreCrossover and LoadCrossover leave
// the record and the filter untouched for EQ bands.
const CrossoverFields* CrossoverHalf(int kind) {
    return kind == kKindHighPass  ? &kHighPassFields
           : kind == kKindLowPass ? &kLowPassFields
                                  : nullptr;
}

// snprintf always null-terminates and cuts longer text at 63 characters, which is ample for the
// short numeric formats used here.
std::string Printf(const char* format, auto... args) {
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string FormatQValue(double q) {
    // Two decimals above 10 and three otherwise: 4.3 gives "4.300" and 14.5 gives "14.50".
    return Printf(q > 10 ? "%0.2f" : "%0.3f", q);
}

// The text of index in the current language; empty for an index outside.
std::string TextOf(std::span<const TextPair> texts, int index) {
    // Tr picks the text of the pair for the current language.
    return index >= 0 && index < static_cast<int>(texts.size()) ? std::string(Tr(texts[index]))
                                                                : std::string();
}

}  // namespace

CFilter::CFilter() = default;

void CFilter::Mark() {
    // The flag is assigned, not set: while g_bDeviceSynced reads 0, an edit leaves it at 0 and
    // also clears any earlier mark.
    m_bChanged = g_bDeviceSynced.load();
}

void CFilter::CalcGeometry() {
    // Bands with handles get a marker, caption and bandwidth handles; crossovers get only a marker
    // and a caption.
    if (m_bHasHandles) {
        CalcMarker();
    } else {
        CalcCrossoverMarker();
    }
}

void CFilter::FollowWithinOctave() {
    // Keeps the divisions below away from zero.
    if (m_nDeviceFrequency <= 0) {
        m_nDeviceFrequency = kMinFreqHz;
    }
    const int drawn = m_nFrequency, device = m_nDeviceFrequency;
    // The device frequency follows only within an octave. With the device at 1000, a drawn 1999
    // follows (1999 / 1000 is 1) and 2000 does not; a drawn 500 follows (ratio 0.5) and 499 does
    // not. Otherwise StepDeviceFrequency closes the gap later.
    if (drawn >= device ? drawn / device < 2 : static_cast<double>(drawn) / device >= 0.5) {
        m_nDeviceFrequency = drawn;
    }
}

void CFilter::SetFrequency(int hz, int byUser) {
    m_nFrequency = hz;
    if (m_bHasHandles) {
        // Record loads, or any edit while the device is out of step, set the device frequency
        // outright. A synced user edit leaves it for FollowWithinOctave to decide.
        if (!byUser || g_bDeviceSynced.load() == 0) {
            m_nDeviceFrequency = hz;
        }
        if (byUser) {
            FollowWithinOctave();
        }
        CalcMarker();
    } else {
        // A crossover's device frequency always equals the drawn one; only user edits move its
        // fader, so loads do not feed back into the slider.
        m_nDeviceFrequency = hz;
        if (byUser && m_pSlider) {
            m_pSlider->SetFrequency(hz);
        }
        CalcCrossoverMarker();
    }
    InvalidateResponse();
    if (byUser) {
        Mark();
    }
}

void CFilter::SetDeviceFrequency(int hz) {
    m_nDeviceFrequency = hz;
}

void CFilter::SetGainCode(int code) {
    // Code 250 gives 5.0 dB, and code 200 gives 0 dB, which bypasses the band.
    m_dGain = std::clamp(code, 0, kMaxGainCode) * 0.1 - 20.0;
    if (m_dGain == 0.0) {
        m_bBandBypass = 1;
    } else {
        m_bBandBypass = 0;
        m_bChannelBypass = 0;
    }
    if (m_bHasHandles) {
        CalcMarker();
    }
    Mark();
    InvalidateResponse();
}

void CFilter::SetBandwidthCode(int code) {
    // Code 60 gives about 0.65 octaves, the reset bandwidth.
    m_dBandwidth = std::clamp(code, 0, kMaxBandwidthCode) * 0.01 + 0.05;
    if (m_bHasHandles) {
        CalcBandwidthHandles();
    }
    Mark();
    InvalidateResponse();
}

void CFilter::SetSlope(int slope, int markChanged) {
    // markChanged is 0 for the crossover record load, where StepDeviceFrequency settles the mark
    // afterwards.
    m_nSlope = slope;
    if (markChanged) {
        Mark();
    }
    InvalidateResponse();
}

void CFilter::SetFamily(int family, int markChanged) {
    m_nFamily = family;
    if (markChanged) {
        Mark();
    }
    InvalidateResponse();
}

void CFilter::SetKind(int kind) {
    m_nKind = kind;
    if (kind == kKindLowPass) {
        // SetBandRecord calls SetFrequency after this, so a loaded record's frequency replaces
        // this value.
        m_nDeviceFrequency = kLowPassOffHz;
    }
    Mark();
    InvalidateResponse();
}

void CFilter::SetBypass(int on) {
    // A set channel bypass is cleared by any press, and at 0 dB the method stops there. Otherwise
    // a press equal to the current state, or on a band at 0 dB, changes nothing.
    const int bypass = on != 0;
    if (m_bChannelBypass) {
        m_bChannelBypass = 0;
        if (m_dGain == 0.0) {
            return;
        }
    } else if (m_bBandBypass == bypass || m_dGain == 0.0) {
        return;
    }
    m_bBandBypass = bypass;
    if (!bypass) {
        m_bChannelBypass = 0;
    }
    CalcGeometry();
    InvalidateResponse();
    Mark();
}

void CFilter::SetChannelBypass(int on) {
    if (on) {
        // On saves the previous channel bypass so that off can restore it.
        m_bSavedChannelBypass = m_bChannelBypass;
        m_bChannelBypass = 1;
    } else {
        m_bChannelBypass = m_bSavedChannelBypass;
    }
    // A band-bypassed filter is already drawn at 0 dB whatever the channel bypass is, so only an
    // active band needs redrawing.
    if (!m_bBandBypass) {
        CalcGeometry();
        InvalidateResponse();
    }
}

void CFilter::ResetBand(int hz) {
    // Drawn and device frequencies are set equal, so no stepping is pending after a reset.
    m_nFrequency = m_nDeviceFrequency = hz;
    m_dBandwidth = kResetBandwidth;
    m_dGain = 0.0;
    m_bBandBypass = 1;
    CalcGeometry();
    InvalidateResponse();
}

void CFilter::SetGeqMode(int on) {
    // CalcGeometry recomputes the caption rectangle, which depends on graphic-EQ mode.
    m_bGeqMode = on != 0;
    CalcGeometry();
}

void CFilter::CopySettings(const CFilter& source) {
    m_nKind = source.m_nKind;
    m_nFrequency = source.m_nFrequency;
    m_dGain = source.m_dGain;
    m_bBandBypass = source.m_bBandBypass;
    m_bChannelBypass = source.m_bChannelBypass;
    m_dBandwidth = source.m_dBandwidth;
    m_nFamily = source.m_nFamily;
    m_nSlope = source.m_nSlope;
    // The device frequency takes the source's drawn frequency, not its device frequency, so the
    // copy is sent at once without stepping.
    m_nDeviceFrequency = source.m_nFrequency;
    CalcGeometry();
    InvalidateResponse();
}

void CFilter::SetGain(double db) {
    m_dGain = db;
    if (m_bHasHandles) {
        CalcMarker();
    }
    InvalidateResponse();
    Mark();
}

void CFilter::SetBandwidth(double octaves) {
    m_dBandwidth = octaves;
    if (m_bHasHandles) {
        CalcBandwidthHandles();
    }
    InvalidateResponse();
    Mark();
}

// The move to the limit is a user edit: it marks, and the device frequency follows only within an
// octave. For example, a low shelf at 5000 Hz drops to 2000, 2000 / 5000 is 0.4, so the device
// stays at 5000 until stepped. At exactly 2000 nothing moves.
void CFilter::SetShelf(int kind, int slope) {
    m_nKind = kind;
    m_nSlope = slope;
    const bool outside =
        kind == kKindLowShelf ? m_nFrequency > kShelfLimitHz : m_nFrequency < kShelfLimitHz;
    if (outside) {
        SetFrequency(kShelfLimitHz, 1);
    }
    CalcMarker();
    InvalidateResponse();
    Mark();
}

void CFilter::SetLowShelf(int slope) {
    SetShelf(kKindLowShelf, slope);
}

void CFilter::SetHighShelf(int slope) {
    SetShelf(kKindHighShelf, slope);
}

// The shelf slope is the index minus the first index of its kind, so 2 gives a low shelf with
// slope 1.
void CFilter::SetEqType(int type) {
    switch (type) {
        case 0:
            m_nKind = kKindPeak;
            CalcMarker();
            InvalidateResponse();
            Mark();
            break;
        case 1:
        case 2:
            SetLowShelf(type - 1);
            break;
        case 3:
        case 4:
            SetHighShelf(type - 3);
            break;
        default:
            break;
    }
}

int CFilter::GetTypeIndex() const {
    switch (m_nKind) {
        case kKindPeak:
            return 0;
        case kKindLowShelf:
            // The slope is added as stored, so a shelf slope outside 0..1 yields an index that
            // SetEqType does not map back to the same type.
            return 1 + m_nSlope;
        case kKindHighShelf:
            return 3 + m_nSlope;
        default:
            return -1;
    }
}

bool CFilter::Serialize(ByteArchive& ar) {
    // Values pass through locals so that a failed or unsound load leaves the filter unchanged;
    // when storing, the locals simply carry the current values. The call order below is the
    // archive layout.
    int kind = m_nKind, frequency = m_nFrequency, device = m_nDeviceFrequency;
    int channelBypass = m_bChannelBypass, bandBypass = m_bBandBypass;
    int family = m_nFamily, slope = m_nSlope, bandNumber = m_nBandNumber;
    double gain = m_dGain, bandwidth = m_dBandwidth;
    ArchiveInt(ar, kind);
    ArchiveInt(ar, frequency);
    ArchiveInt(ar, device);
    ArchiveDouble(ar, gain);
    ArchiveInt(ar, channelBypass);
    ArchiveInt(ar, bandBypass);
    ArchiveDouble(ar, bandwidth);
    ArchiveInt(ar, family);
    ArchiveInt(ar, slope);
    ArchiveInt(ar, bandNumber);
    // On a short read the object keeps its old values.
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsStoring()) {
        return true;
    }
    // 0xFFFF is the largest value the 16-bit frequency word of a band record can hold.
    const auto inRange = [](int hz) { return hz >= 1 && hz <= kMaxRecordFreqHz; };
    // The comparisons are false for NaN.
    if (!(gain >= -kMaxGainDb && gain <= kMaxGainDb) ||
        !(bandwidth >= kMinBandwidth && bandwidth <= kMaxBandwidth) || !inRange(frequency) ||
        !inRange(device)) {
        return false;
    }
    m_nKind = kind;
    m_nFrequency = frequency;
    m_nDeviceFrequency = device;
    m_dGain = gain;
    // Stored bypass values become 0 or 1.
    m_bChannelBypass = channelBypass != 0;
    m_bBandBypass = bandBypass != 0;
    m_dBandwidth = bandwidth;
    m_nFamily = family;
    m_nSlope = slope;
    m_nBandNumber = bandNumber;
    CalcGeometry();
    InvalidateResponse();
    return true;
}

// With drawn 5000 and device 1000, successive calls give 2000, 4000, then 5000 (5000 / 4000 is 1).
// With drawn 100 and device 1000, they give 500, 250, 125 and 100. Each move sets the flag to 1.
void CFilter::StepDeviceFrequency(int flag) {
    const int drawn = m_nFrequency;
    int& device = m_nDeviceFrequency;
    if (drawn == device) {
        // Once the frequencies match, flag decides the mark; record loads pass 0 to clear marks
        // left by their setters.
        m_bChanged = flag;
        return;
    }
    if (device <= 0) {
        device = kMinFreqHz;  // never divide by it
    }
    if (drawn / device >= 2) {
        device *= 2;
    } else if (static_cast<double>(drawn) / device <= 0.5) {
        device /= 2;
    } else {
        device = drawn;
    }
    m_bChanged = 1;
}

int CFilter::GetGainCode() const {
    // A bypassed band is sent as 0 dB, whatever gain it holds.
    if (m_bBandBypass || m_bChannelBypass) {
        return kZeroGainCode;
    }
    const double gain = std::clamp(m_dGain, -kMaxGainDb, kMaxGainDb);
    // Adding 0.5 before truncating rounds. For example, -3.04 dB gives 169.6 + 0.5, truncated to
    // 170, which is -3.0 dB.
    return static_cast<int>((gain + 20.0) * 100.0 / 10.0 + 0.5);
}

int CFilter::BandwidthCodeOf(double bandwidth) {
    // A twentieth of a step, not a half: a bandwidth between two steps goes to
    // the lower one unless it lies just below the upper one.
    const double b =
        std::isnan(bandwidth) ? kMinBandwidth : std::clamp(bandwidth, kMinBandwidth, kMaxBandwidth);
    // For example, 0.6599 octaves gives about 61.04, so code 61; 0.655 gives about 60.55, so code
    // 60.
    return std::clamp(static_cast<int>((b - 0.05) / 0.01 + 0.05), 0, kMaxBandwidthCode);
}

int CFilter::GetBandwidthCode() const {
    return BandwidthCodeOf(m_dBandwidth);
}

BandBytes CFilter::GetBandRecord() const {
    BandBytes r{};
    // The record carries the device frequency, which may trail the drawn one by more than an
    // octave until stepped.
    SetWord(r, BandRecord::kFrequency, static_cast<std::uint16_t>(m_nDeviceFrequency));
    // A bypassed band writes the fixed bypass word instead of a gain code.
    SetWord(r, BandRecord::kGain,
            IsBypassed() ? BandRecord::kBypassGain
                         : static_cast<std::uint16_t>(GetGainCode() + BandRecord::kGainOffset));
    SetWord(r, BandRecord::kBandwidth, static_cast<std::uint16_t>(GetBandwidthCode()));
    r[BandRecord::kSlope] = GetSlopeByte();
    r[BandRecord::kKind] = GetKindByte();
    return r;
}

void CFilter::SetBandRecord(std::span<const std::uint8_t, BandRecord::kSize> record) {
    // StepDeviceFrequency(0) must come last: the setters before it mark, and it clears the flag
    // once the frequencies match. Frequency follows kind so that SetKind's low-pass reset is
    // overwritten.
    SetGainCode(GetWord(record, BandRecord::kGain) - BandRecord::kGainOffset);
    SetBandwidthCode(GetWord(record, BandRecord::kBandwidth));
    SetSlope(record[BandRecord::kSlope], 1);
    SetKind(record[BandRecord::kKind]);
    SetFrequency(GetWord(record, BandRecord::kFrequency), 0);
    StepDeviceFrequency(0);
}

void CFilter::StoreCrossover(std::span<std::uint8_t, XoverRecord::kSize> record) const {
    if (const CrossoverFields* at = CrossoverHalf(m_nKind)) {
        SetWord(record, at->frequency, static_cast<std::uint16_t>(m_nDeviceFrequency));
        record[at->family] = static_cast<std::uint8_t>(m_nFamily);
        record[at->slope] = GetSlopeByte();
    }
}

void CFilter::LoadCrossover(std::span<const std::uint8_t, XoverRecord::kSize> record) {
    // SetFrequency with byUser 0 leaves the fader alone; SetFamily and SetSlope with 0 do not
    // mark.
    if (const CrossoverFields* at = CrossoverHalf(m_nKind)) {
        SetFrequency(GetWord(record, at->frequency), 0);
        SetFamily(record[at->family], 0);
        SetSlope(record[at->slope], 0);
        StepDeviceFrequency(0);
    }
}

std::string CFilter::FormatFrequency() const {
    return Printf("%dHz", m_nFrequency);
}

std::string CFilter::FormatGain() const {
    // Like the band record, a bypassed filter shows 0 dB.
    return m_bBandBypass || m_bChannelBypass ? "0.0dB" : Printf("%0.1fdB", m_dGain);
}

std::string CFilter::FormatBandwidth() const {
    return Printf("%0.2fOct", m_dBandwidth);
}

std::string CFilter::FormatQ() const {
    // BandwidthCodeOf keeps the index within 0..kMaxBandwidthCode, so the Q table lookup stays in
    // range.
    return FormatQValue(g_dQTable[GetBandwidthCode()]);
}

std::string CFilter::FormatFamily() const {
    static constexpr TextPair kFamilies[] = {
        {"Link_Ril", "宁克"}, {"Butter_W", "巴特沃斯"}, {"Bessel", "贝塞尔"}};
    return TextOf(kFamilies, m_nFamily);
}

std::string CFilter::FormatShelfSlope() const {
    switch (m_nSlope) {
        case 0:
            return "6dB/Oct";
        case 1:
            return "12dB/Oct";
        default:
            return {};
    }
}

std::string CFilter::FormatSlope() const {
    // The crossover list knows only slopes 1 and 2; any other slope shows empty text.
    if (m_bCrossoverList) {
        return m_nSlope == 1 ? "12dB/Oct" : m_nSlope == 2 ? "24dB/Oct" : "";
    }
    if (m_nSlope == kSlopeOff) {
        return "OFF";
    }
    if (m_nSlope < 0 || m_nSlope > kSlopeOff) {
        return {};
    }
    // Slope n reads as (n + 1) x 6 dB/oct, so 3 gives "24dB/Oct".
    return Printf("%ddB/Oct", (m_nSlope + 1) * 6);
}

std::string CFilter::FormatKind() const {
    static constexpr TextPair kKinds[] = {
        {"PEQ", "参量均衡"}, {"Lo_Shf", "低架"}, {"Hi_Shf", "高架"}};
    return TextOf(kKinds, m_nKind);
}

std::string CFilter::BuildCaption() {
    const std::string gain =
        (m_bBandBypass || m_bChannelBypass ? std::string("0.0") : Printf("%.1f", m_dGain)) + "dB";
    switch (m_nKind) {
        case kKindPeak:
            // Graphic-EQ mode fixes the frequency, so the caption shows only the gain.
            m_strCaption = m_bGeqMode
                               ? gain
                               : Printf("%dHz ", m_nFrequency) +
                                     FormatQValue(g_dQTable[GetBandwidthCode()]) + "Q " + gain;
            break;
        case kKindLowShelf:
        case kKindHighShelf:
            m_strCaption =
                Printf(m_nKind == kKindLowShelf ? "Lo %dHz " : "Hi %dHz ", m_nFrequency) +
                FormatShelfSlope() + " " + gain;
            break;
        case kKindHighPass:
        case kKindLowPass:
            m_strCaption = m_nSlope == kSlopeOff ? std::string(Tr({"OFF", "关闭"}))
                                                 : Printf("%dHz ", m_nFrequency);
            break;
        // An unknown kind keeps the previous caption, which is returned unchanged.
        default:
            break;
    }
    return m_strCaption;
}

void CFilter::InvalidateResponse() {
    // The outline's levels derive from the response, so both go stale together.
    m_bResponseStale = true;
    m_bOutlineStale = true;
}

CFilter::Curves& CFilter::CurvesStorage() const {
    // Curves are allocated at the first read; filters never drawn never allocate them.
    if (!m_pCurves) {
        m_pCurves = std::make_unique<Curves>();
    }
    return *m_pCurves;
}

const FilterResponse& CFilter::GetResponse() const {
    Curves& curves = CurvesStorage();
    if (!m_bResponseStale) {
        return curves.response;
    }
    // The response reflects the drawn frequency, not the device frequency.
    FilterShape shape;
    shape.kind = m_nKind;
    shape.frequency = m_nFrequency;
    shape.gain = m_dGain;
    shape.bandwidth = m_dBandwidth;
    shape.family = m_nFamily;
    shape.slope = m_nSlope;
    shape.bandBypass = m_bBandBypass != 0;
    shape.channelBypass = m_bChannelBypass != 0;
    shape.crossoverList = m_bCrossoverList != 0;
    CalcFilterResponse(shape, curves.response);
    m_bResponseStale = false;
    return curves.response;
}

const std::array<GraphPoint, CFilter::kOutlinePoints>& CFilter::Outline() const {
    // GetResponse runs first: it creates m_pCurves, which the next line dereferences.
    const FilterResponse& response = GetResponse();
    std::array<GraphPoint, kOutlinePoints>& outline = m_pCurves->outline;
    if (!m_bOutlineStale) {
        return outline;
    }
    // X positions depend only on the plot width, so they are recomputed after SetPlotRect alone.
    // The two end points close the polygon on the 0 dB line at the plot's left and right edges.
    if (m_bOutlineXStale) {
        const int zeroY = DbToY(0.0, m_nPlotHeight) + kPlotTop;
        outline.front() = {kPlotLeft, zeroY};
        outline.back() = {m_nPlotWidth + kPlotLeft, zeroY};
        const PointXs x = ResponsePointXs(m_nPlotWidth);
        for (int i = 0; i < kFreqSteps; ++i) {
            outline[i + 1].x = x[i];
        }
        m_bOutlineXStale = false;
    }
    // Point i + 1 carries response level i, leaving points 0 and kFreqSteps + 1 for the ends.
    for (int i = 0; i < kFreqSteps; ++i) {
        outline[i + 1].y = DbToY(response[i], m_nPlotHeight) + kPlotTop;
    }
    m_bOutlineStale = false;
    return outline;
}

void CFilter::SetPlotRect(const GraphRect& plot) {
    // A size change moves markers and every outline x.
    m_nPlotHeight = plot.Height();
    m_nPlotWidth = plot.Width();
    CalcGeometry();
    m_bOutlineStale = true;
    m_bOutlineXStale = true;
}

void CFilter::CalcMarker() {
    // A bypassed band's marker sits on the 0 dB line.
    const double level = m_bBandBypass || m_bChannelBypass ? 0.0 : m_dGain;
    m_rcMarker = BandMarkerRect(m_nFrequency, level, m_nBandNumber, m_nPlotWidth, m_nPlotHeight);
    m_rcCaption =
        BandCaptionRect(m_nKind, m_bGeqMode, m_rcMarker, m_nPlotWidth, m_nPlotHeight, m_rcCaption);
    // The handles are placed from the marker rectangle, so they must follow it.
    CalcBandwidthHandles();
}

void CFilter::CalcBandwidthHandles() {
    const HandleRects h =
        BandwidthHandleRects(m_rcMarker, m_nFrequency, m_dBandwidth, m_dGain, m_nPlotWidth);
    m_rcLeftHandle = h.left;
    m_rcRightHandle = h.right;
}

void CFilter::CalcCrossoverMarker() {
    m_rcMarker = CrossoverMarkerRect(m_nKind, m_nFrequency, m_nPlotWidth, m_nPlotHeight);
    if (m_nKind == kKindHighPass || m_nKind == kKindLowPass) {
        m_rcCaption = CrossoverCaptionRect(m_nKind, m_rcMarker, m_nPlotWidth);
    }
}

void CFilter::BeginMarkerDrag(GraphPoint point) {
    // The grab offset keeps the marker from jumping under the pointer; DragMarker and
    // DragCrossoverHeld subtract it.
    const GraphPoint c = m_rcMarker.Center();
    m_ptDragOffset = {point.x - c.x, point.y - c.y};
}

void CFilter::BeginHandleDrag(GraphPoint point) {
    if (m_bDragLeft) {
        m_nLeftHandleOffset = point.x - m_rcLeftHandle.right;
    } else if (m_bDragRight) {
        m_nRightHandleOffset = point.x - m_rcRightHandle.left;
    }
}

// Returns 0 at once for crossover kinds.
int CFilter::DragMarker(GraphPoint point) {
    if (m_nKind != kKindPeak && m_nKind != kKindLowShelf && m_nKind != kKindHighShelf) {
        return 0;
    }
    const int x = std::clamp(point.x - m_ptDragOffset.x - kPlotLeft, 0, m_nPlotWidth);
    const int y = std::clamp(point.y - m_ptDragOffset.y - kPlotTop, 0, m_nPlotHeight);
    const int oldFrequency = m_nFrequency;
    const int oldCode = GetGainCode();

    int frequency = m_bGeqMode ? m_nFrequency : XToFreq(x, m_nPlotWidth);
    if (m_nKind == kKindLowShelf) {
        frequency = std::min(frequency, kShelfLimitHz);
    } else if (m_nKind == kKindHighShelf) {
        frequency = std::max(frequency, kShelfLimitHz);
    }
    // The gain and the bypass flags change here, even when the method then returns 0 without
    // marking.
    m_dGain = std::clamp(YToDb(y, m_nPlotHeight), -kMaxDragDb, kMaxDragDb);
    if (m_dGain == 0.0) {
        m_bBandBypass = 1;
    } else {
        m_bBandBypass = 0;
        m_bChannelBypass = 0;
    }
    const int code = GetGainCode();
    // For example, 3.47 dB becomes code 235 and is stored as 3.5 dB, the value the band record
    // will carry.
    m_dGain = code * 0.1 - 20.0;  // on the 0.1 dB grid of the record

    // A pointer held still, or pinned at an edge, leaves the band unmarked.
    if (frequency == oldFrequency && code == oldCode) {
        return 0;
    }
    // SetFrequency also recomputes the marker for the new gain.
    SetFrequency(frequency, 1);  // marks, also for a gain-only change
    if (m_pSlider) {
        m_pSlider->SetValue(code);
    }
    return 1;
}

int CFilter::DragBandwidth(GraphPoint point) {
    if (!m_bDragLeft && !m_bDragRight) {
        return 1;
    }
    const double edge = XToFreq(point.x - kPlotLeft, m_nPlotWidth);
    // Both ratios exceed 1 when the handle is on its own side of the band. For example, center
    // 1000 and right edge 1414 give 2 x 0.5 = 1.0 octave, which is code 95. A handle dragged past
    // the center gives a negative width, held to code 0.
    const double ratio = m_bDragLeft ? m_nFrequency / edge : edge / m_nFrequency;
    // Held to 0.05..3.00 octaves; NaN (a band at 0 Hz or below) to the narrowest.
    const int code = BandwidthCodeOf(2.0 * CalcLog10(ratio) / CalcLog10(2.0));
    if (code != GetBandwidthCode()) {  // mark only what changes
        SetBandwidthCodeB(code);
    }
    return 1;
}

// A high-pass is kept at or below the low-pass, and a low-pass at or above the high-pass.
int CFilter::CrossoverDragTarget(int x, int other) const {
    const int frequency = XToFreq(x, m_nPlotWidth);
    if (m_nKind == kKindHighPass) {
        // A tweeter's high-pass may jump past the low-pass to the very top.
        if (m_nCrossoverDragMode == kDragTweeter && frequency >= kDragLimitHz) {
            return kDragLimitHz;
        }
        return std::min(frequency, other);
    }
    return std::max(frequency, other);
}

int CFilter::DragCrossoverHeld(GraphPoint point, int other, int highPassMax, int lowPassMin) {
    if (m_nKind != kKindHighPass && m_nKind != kKindLowPass) {
        return 0;
    }
    // x is relative to the plot's left edge.
    int x = point.x - m_ptDragOffset.x - kPlotLeft;
    const bool edgeJump =
        m_nCrossoverDragMode != kDragFromEdge && m_nCrossoverDragMode != kDragTweeter;
    int target;
    // In plain modes, dragging a high-pass to or past the left edge switches it to its off
    // frequency.
    if (x <= 0 && edgeJump && m_nKind == kKindHighPass) {
        target = kHighPassOffHz;
    } else {
        // Plain modes clamp x into the plot. Modes 10 and 11 let x go below 0 and pass it to
        // XToFreq unchanged.
        x = std::min(edgeJump ? std::max(x, 0) : x, m_nPlotWidth);
        // A drag position that lands on the current frequency is ignored before any holding is
        // applied.
        if (XToFreq(x, m_nPlotWidth) == m_nFrequency) {
            return 0;
        }
        target = CrossoverDragTarget(x, other);
    }
    // The range holds apply after the other-filter hold, so they win over it.
    target =
        m_nKind == kKindHighPass ? std::min(target, highPassMax) : std::max(target, lowPassMin);
    // Held at the other filter or at an edge: nothing changes, nothing is marked.
    if (target == m_nFrequency) {
        return 0;
    }
    SetFrequency(target, 1);
    return 1;
}

int CFilter::DragCrossover(GraphPoint point, int other) {
    // int max and 0 impose no range hold.
    return DragCrossoverHeld(point, other, std::numeric_limits<int>::max(), 0);
}

int CFilter::DragCrossoverLow(GraphPoint point, int other) {
    return DragCrossoverHeld(point, other, kLowHighPassMax, 0);
}

int CFilter::DragCrossoverMid(GraphPoint point, int other) {
    return DragCrossoverHeld(point, other, kMidHighPassMax, kMidLowPassMin);
}
