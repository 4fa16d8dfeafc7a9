#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "wire/SendData.h"

// The pending packets, first in, first out; the head is the packet in flight.
// The GUI thread appends while the link worker appends, cuts, completes and
// rewinds, so every operation is atomic against the others. A batch appended
// in one call stays together: no other sender's packet lands inside it.
class CSendDataQueue {
public:
    using Packet = std::unique_ptr<CSendData>;

    void Append(Packet packet);
    void AppendBatch(std::vector<Packet> packets);
    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    // Runs fn on the head under the queue's lock and returns true, or returns
    // false when the queue is empty. fn must not touch the queue.
    bool WithHead(const std::function<void(CSendData&)>& fn);
    // Deletes the head; false (nothing done) on an empty queue.
    bool RemoveHead();
    // The head's next cut starts at frame byte 0 again.
    void RewindHead();
    // Deletes every packet.
    void Clear();

private:
    mutable std::mutex m_mutex;  // guards m_packets and the packets in it
    std::deque<Packet> m_packets;
};
