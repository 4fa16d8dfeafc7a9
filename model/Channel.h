#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/ChangeFlag.h"
#include "model/KTVEQ.h"

// A Windows-style colour: 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<ColorRef>(r | (g << 8) | (b << 16));
}
// The same colour, opaque, as 0xAARRGGBB for the antialiased curve.
constexpr std::uint32_t ArgbOf(ColorRef c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// What every channel of a preset has in common: its band set, its index, the
// colours and response curve the graph draws. The band set's shape is fixed
// by the channel's constructor.
//
// Threads: the GUI thread changes values; the change poller on the link
// worker reads them, steps the filters' device frequencies and clears changed
// flags. Every operation that changes state or touches a changed flag, a
// filter or the live image takes g_ModelMutex itself; callers hold it for
// direct CFilter access (GetBand) and for reads of several values that must
// agree.
class CChannel {
public:
    CChannel() = default;
    CChannel(const CChannel&) = delete;
    CChannel& operator=(const CChannel&) = delete;

    CKTVEQ& GetEQ() { return m_eq; }
    const CKTVEQ& GetEQ() const { return m_eq; }
    // Filter i: the EQ bands, then the high-pass, then the low-pass; nullptr
    // outside the set.
    CFilter* GetBand(int i) { return m_eq.GetBand(i); }
    CFilter* GetHPF() { return m_eq.GetBand(GetHPFIndex()); }
    CFilter* GetLPF() { return m_eq.GetBand(GetLPFIndex()); }
    int GetHPFIndex() const { return m_eq.GetCount() - 2; }
    int GetLPFIndex() const { return m_eq.GetCount() - 1; }

    int GetIndex() const { return m_nIndex; }
    ColorRef GetCurveColor() const { return m_clrCurve; }
    void SetCurveColor(ColorRef c) { m_clrCurve = c; }
    std::uint32_t GetCurveArgb() const { return m_argbCurve; }
    void SetCurveArgb(std::uint32_t argb) { m_argbCurve = argb; }

    // Drops pending changes: every filter is stepped with flag (a band still
    // octaves away from its drawn frequency stays marked). Channels with
    // changed flags of their own also set those to flag.
    void SetAllChanged(int flag);
    // Whether the high-pass or the low-pass was marked; each marked one is
    // stepped once.
    int TakeCrossoverChanged();

    // Lays the curve out for the graph's plot rectangle. The curve is summed
    // by UpdateCurve, which the graph runs for the curves it draws: the
    // filters of a channel not shown need no response at start.
    void LayoutCurve(const GraphRect& plot);
    // Sums the filters' responses into the curve. The channel's level does
    // not move it.
    void UpdateCurve();
    // Band k's own response into the integer curve; the real curve stays.
    void UpdateBandCurve(int k);
    // y of 0 dB plus the plot's top margin.
    int GetCurveOffset() const { return m_nCurveOffset; }
    const std::array<GraphPoint, kFreqSteps>& Curve() const { return m_eq.Curve(); }
    const std::array<GraphPointF, kFreqSteps>& CurveF() const { return m_eq.CurveF(); }

protected:
    // Band k's record into bytes 8k..8k + 7 of record; nothing when the band
    // or its slot lies outside.
    void StoreBand(std::span<std::uint8_t> record, int k) const;
    // Bands 0..count - 1 from their records (nothing stays marked).
    void LoadBands(std::span<const std::uint8_t> record, int count);
    // A changed flag read or written under g_ModelMutex.
    static int ReadFlag(const ChangeFlag& flag);
    static void WriteFlag(ChangeFlag& flag, int value);
    // The channel bypass on filters 0..count - 1 (on saves and sets it, off
    // restores it).
    void SetBypassOver(int count, int on);
    // 1 when filters 0..count - 1 are all bypassed.
    int AllBypassedOver(int count) const;

    // The 8-byte name field of an input or effect record, or nullopt (after
    // "Char len error!") when the name does not fit. Called before the model
    // mutex is taken, so the box never holds up the link worker.
    using NameField = std::array<std::uint8_t, 8>;
    static std::optional<NameField> EncodeName(const std::string& name);

    // Texts the channels share.
    static std::string FormatOnText(int on);
    // A gate threshold code: "OFF" for 0, else code - 120 dBu.
    static std::string FormatGateThreshold(int code);
    // A gain code 0..600: code x 0.1 - 60 dB.
    static std::string FormatGainCode(int code);
    // "Pol+" for 0, else "Pol-", in the current language.
    static std::string FormatPhaseText(int phase);
    // An input's delay code: tenths of a millisecond below 100, whole
    // milliseconds from 10 ms on.
    static std::string FormatInputDelay(int code);
    // A dynamics word: code x 0.1 - 30.
    static std::string FormatDynamicsText(int code);

    // The longest name an archive may carry.
    static constexpr std::size_t kMaxArchivedName = 255;

    CKTVEQ m_eq;
    int m_nIndex = 0;

private:
    ColorRef m_clrCurve = 0;
    std::uint32_t m_argbCurve = 0xFF000000u;
    int m_nPlotHeight = 0;
    int m_nCurveOffset = 0;
};
