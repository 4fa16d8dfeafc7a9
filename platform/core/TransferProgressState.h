#pragma once

#include <atomic>

#include "platform/core/TransferProgress.h"

// A transfer's progress as numbers alone, no widget: the link worker moves
// it and the window that shows it reads it on its own timer. The window and
// whoever made it share it, so it outlives a window that ends while the
// worker still holds it. Any thread, except where noted.
class TransferProgressState final : public TransferProgress {
public:
    // The GUI thread, before the transfer starts; the position goes to lower.
    void SetRange(int lower, int upper) override;
    int GetLower() const { return m_lower.load(); }
    int GetUpper() const override { return m_upper.load(); }
    int GetPos() const override { return m_pos.load(); }
    // A position above the upper bound becomes the upper bound.
    void SetPos(int pos) override;

private:
    std::atomic<int> m_lower{0};
    std::atomic<int> m_upper{100};
    std::atomic<int> m_pos{0};
};
