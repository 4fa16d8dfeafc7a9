#pragma once

// The fader that mirrors a filter on a page. The filter drives it while the
// user drags the filter in the response graph.
class FilterSlider {
public:
    virtual ~FilterSlider() = default;
    // Fader position from a gain code 0..400.
    virtual void SetValue(int value) = 0;
    // Fader position from a frequency (frequency faders only).
    virtual void SetFrequency(int hz) = 0;
};
