#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/DataDefine.h"
#include "model/ChangeFlag.h"
#include "model/FilterGeometry.h"
#include "model/FilterResponse.h"

class ByteArchive;
class FilterSlider;

// The bytes of one band record (layout in BandRecord).
using BandBytes = std::array<std::uint8_t, BandRecord::kSize>;

// One EQ band (peaking, low or high shelf) or a channel's high-pass or
// low-pass crossover filter: the settings the user edits, the frequency the
// device has been sent, the changed mark of its 8-byte parameter group, its
// response and where the response graph draws it.
//
// The drawn frequency is what the user set and sees; the device frequency is
// what the band record carries. After a jump of more than an octave made while
// the device is in step, the device frequency trails the drawn one and
// StepDeviceFrequency moves it at most an octave per send.
//
// Setters that mark assign g_bDeviceSynced to the changed flag, so nothing
// becomes pending while the device is not in step. Every access is made under
// g_ModelMutex.
class CFilter {
public:
    static constexpr int kOutlinePoints = kFreqSteps + 2;
    static constexpr int kMaxGainCode = 400;
    static constexpr int kZeroGainCode = 200;
    static constexpr int kMaxBandwidthCode = kBandwidthCodes - 1;

    CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // byUser: a user edit, which marks; an EQ band's device frequency then
    // follows only within an octave. A crossover's always follows, and its
    // fader is moved.
    void SetFrequency(int hz, int byUser);
    // Only the device frequency; no mark, no redraw.
    void SetDeviceFrequency(int hz);
    // Gain = code x 0.1 - 20 dB, code clamped to 0..400. Exactly 0 dB bypasses
    // the band; any other gain clears both bypass flags. Marks.
    void SetGainCode(int code);
    // Bandwidth = code x 0.01 + 0.05 octaves, code clamped to 0..295. Marks.
    void SetBandwidthCode(int code);
    // The same; the bandwidth drag's form.
    void SetBandwidthCodeB(int code) { SetBandwidthCode(code); }
    void SetSlope(int slope, int markChanged);
    void SetFamily(int family, int markChanged);
    // Kind 4 (low-pass) also makes the device frequency 20000. Marks.
    void SetKind(int kind);
    // The band's bypass button. A band at 0 dB cannot be switched on by it.
    void SetBypass(int on);
    // The channel's bypass-all command: on saves and sets the channel bypass,
    // off restores the saved value. Never marks.
    void SetChannelBypass(int on);
    // The EQ reset: hz, 0.65 octave, 0 dB and bypassed. Does not mark.
    void ResetBand(int hz);
    // Graphic-EQ mode: the frequency is fixed and only the gain is dragged.
    void SetGeqMode(int on);
    void SetSlider(FilterSlider* slider) { m_pSlider = slider; }
    FilterSlider* GetSlider() const { return m_pSlider; }
    void SetDragMode(int mode) { m_nCrossoverDragMode = mode; }
    void SetHasHandles(int on) { m_bHasHandles = on != 0; }
    void SetCrossoverList(int on) { m_bCrossoverList = on != 0; }
    void SetBandNumber(int n) { m_nBandNumber = n; }
    // A copy of source's settings; the device frequency becomes source's drawn
    // frequency. Marks, band number, modes and flags stay.
    void CopySettings(const CFilter& source);
    // The gain in dB and the bandwidth in octaves as given: no bypass change,
    // no grid. The marker or the handles follow. Mark.
    void SetGain(double db);
    void SetBandwidth(double octaves);
    // A band's type as one index: 0 peaking; 1, 2 low shelf of 6 and
    // 12 dB/oct; 3, 4 high shelf of 6 and 12 dB/oct. A low shelf above
    // 2000 Hz comes down to it, a high shelf below rises to it. Mark; another
    // index changes nothing.
    void SetEqType(int type);
    void SetLowShelf(int slope);
    void SetHighShelf(int slope);
    // The index SetEqType takes for this band; -1 for a crossover.
    int GetTypeIndex() const;
    // A value of the filter's owner's own; -1 until set.
    int GetSpare() const { return m_nSpare; }
    void SetSpare(int value) { m_nSpare = value; }

    // The archive form, 48 bytes: kind, frequency, device frequency (32 bits
    // each), gain (double), channel bypass, band bypass (32 bits), bandwidth
    // (double), family, slope, band number (32 bits). A load takes the values
    // only when all of them were read and are sound (a finite gain within
    // +-20 dB and bandwidth within 0.05..3.00 octaves, frequencies within
    // 1..65535 Hz), then redraws; false when it did not.
    bool Serialize(ByteArchive& ar);

    // Moves the device frequency one step (at most an octave) toward the drawn
    // frequency before the band is sent. While they differ the changed flag
    // stays 1; once equal it becomes flag.
    void StepDeviceFrequency(int flag);

    int GetKind() const { return m_nKind; }
    int GetFrequency() const { return m_nFrequency; }
    int GetCenterFrequency() const { return m_nFrequency; }
    int GetDeviceFrequency() const { return m_nDeviceFrequency; }
    double GetGain() const { return m_dGain; }
    double GetBandwidth() const { return m_dBandwidth; }
    int GetFamily() const { return m_nFamily; }
    int GetSlope() const { return m_nSlope; }
    int GetGeqMode() const { return m_bGeqMode; }
    int GetBandNumber() const { return m_nBandNumber; }
    int GetDragMode() const { return m_nCrossoverDragMode; }
    int HasHandles() const { return m_bHasHandles; }
    int IsCrossoverList() const { return m_bCrossoverList; }
    int IsChanged() const { return m_bChanged; }
    // The channel bypass when it is set, else the band's own.
    int IsBypassed() const { return m_bChannelBypass ? 1 : m_bBandBypass; }
    int IsBandBypassed() const { return m_bBandBypass; }
    int IsChannelBypassed() const { return m_bChannelBypass; }
    // 200 (0 dB) while either bypass flag is set.
    int GetGainCode() const;
    int GetBandwidthCode() const;
    // The code of a bandwidth in octaves, 0..295.
    static int BandwidthCodeOf(double bandwidth);
    std::uint8_t GetSlopeByte() const { return static_cast<std::uint8_t>(m_nSlope); }
    std::uint8_t GetKindByte() const { return static_cast<std::uint8_t>(m_nKind); }
    std::uint8_t GetBandNumberByte() const { return static_cast<std::uint8_t>(m_nBandNumber); }
    std::uint8_t GetFamilyByte() const { return static_cast<std::uint8_t>(m_nFamily); }

    // The band record of this filter.
    BandBytes GetBandRecord() const;
    // Loads a band record as the device sent it: nothing stays marked and the
    // device frequency equals the drawn one. Gain and bandwidth codes outside
    // their tables are clamped.
    void SetBandRecord(std::span<const std::uint8_t, BandRecord::kSize> record);
    // A high-pass or low-pass writes or reads its own half of the channel's
    // crossover record (device frequency, family, slope); other kinds leave it.
    // Family and slope travel raw; a value no table knows is drawn flat.
    // Loading marks nothing and leaves the device frequency equal to the drawn.
    void StoreCrossover(std::span<std::uint8_t, XoverRecord::kSize> record) const;
    void LoadCrossover(std::span<const std::uint8_t, XoverRecord::kSize> record);

    std::string FormatFrequency() const;
    std::string FormatGain() const;
    std::string FormatBandwidth() const;
    std::string FormatQ() const;
    std::string FormatFamily() const;
    std::string FormatShelfSlope() const;
    std::string FormatSlope() const;
    std::string FormatKind() const;
    // Builds the graph caption, keeps it and returns it.
    std::string BuildCaption();
    const std::string& GetCaption() const { return m_strCaption; }

    // Marks the response and the outline's levels for recomputing: they are
    // worked out when next read, most of a document's filters never are.
    void InvalidateResponse();
    const FilterResponse& GetResponse() const;

    // Geometry in graph client pixels, for the plot of the last SetPlotRect.
    void SetPlotRect(const GraphRect& plot);
    void CalcMarker();
    void CalcBandwidthHandles();
    void CalcCrossoverMarker();
    const GraphRect& MarkerRect() const { return m_rcMarker; }
    const GraphRect& LeftHandleRect() const { return m_rcLeftHandle; }
    const GraphRect& RightHandleRect() const { return m_rcRightHandle; }
    const GraphRect& CaptionRect() const { return m_rcCaption; }
    // The response closed on the 0 dB line: points 0 and 242 lie on it.
    const std::array<GraphPoint, kOutlinePoints>& Outline() const;
    GraphPoint DragOffset() const { return m_ptDragOffset; }

    // Drags; each returns 1 when the filter changed, and marks only then.
    void BeginMarkerDrag(GraphPoint point);
    void BeginHandleDrag(GraphPoint point);
    int DragMarker(GraphPoint point);
    int DragBandwidth(GraphPoint point);
    // other: the drawn frequency of the channel's opposite crossover filter.
    int DragCrossover(GraphPoint point, int other);
    // Crossover drags held in a range: a high-pass at or below 100 Hz; a
    // high-pass at or below 1000 Hz and a low-pass at or above 5000 Hz.
    int DragCrossoverLow(GraphPoint point, int other);
    int DragCrossoverMid(GraphPoint point, int other);

    // Set and cleared by the response graph while it tracks the pointer.
    int m_bOverMarker = 0;
    int m_bOverLeft = 0;
    int m_bOverRight = 0;
    int m_bDragMarker = 0;
    int m_bDragLeft = 0;
    int m_bDragRight = 0;

private:
    void Mark();
    // CalcMarker for a band with handles, CalcCrossoverMarker otherwise.
    void CalcGeometry();
    // The device frequency follows a user's new drawn frequency within an
    // octave only.
    void FollowWithinOctave();
    int CrossoverDragTarget(int x, int other) const;
    // DragCrossover with the high-pass held at or below highPassMax and the
    // low-pass at or above lowPassMin.
    int DragCrossoverHeld(GraphPoint point, int other, int highPassMax, int lowPassMin);
    void SetShelf(int kind, int slope);
    // The response and the outline, made at their first read.
    struct Curves {
        FilterResponse response{};
        std::array<GraphPoint, kOutlinePoints> outline{};
    };
    Curves& CurvesStorage() const;

    // Read under g_ModelMutex like everything else, so the getters may fill it.
    mutable std::unique_ptr<Curves> m_pCurves;
    mutable bool m_bResponseStale = true;
    mutable bool m_bOutlineStale = true;
    mutable bool m_bOutlineXStale = false;  // set by SetPlotRect
    GraphPoint m_ptDragOffset;
    int m_nLeftHandleOffset = 0;
    int m_nRightHandleOffset = 0;
    GraphRect m_rcMarker;
    GraphRect m_rcLeftHandle;
    GraphRect m_rcRightHandle;
    FilterSlider* m_pSlider = nullptr;  // not owned
    int m_nKind = kKindPeak;
    int m_nFrequency = 1000;
    int m_nDeviceFrequency = kMinFreqHz;
    int m_nCrossoverDragMode = 0;
    double m_dGain = 0.0;
    int m_bBandBypass = 1;
    int m_bChannelBypass = 0;
    int m_bSavedChannelBypass = 0;
    double m_dBandwidth = 0.65;
    int m_nFamily = kFamilyLinkwitzRiley;
    int m_nSlope = 2;
    int m_nBandNumber = 0;
    int m_nPlotWidth = 0;
    int m_nPlotHeight = 0;
    int m_bHasHandles = 1;
    ChangeFlag m_bChanged;
    int m_bCrossoverList = 0;
    int m_bGeqMode = 0;
    GraphRect m_rcCaption;
    std::string m_strCaption;
    int m_nSpare = -1;
};
