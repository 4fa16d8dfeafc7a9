/*
 * Each operation holds m_mutex for its whole body, so appends, head access and removal never
 * interleave; null packets are dropped before they are queued.
 */
#include "wire/SendDataQueue.h"

void CSendDataQueue::Append(Packet packet) {
    // Skipping nulls keeps every queued pointer dereferenceable by WithHead and RewindHead.
    if (!packet) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_packets.push_back(std::move(packet));
}

void CSendDataQueue::AppendBatch(std::vector<Packet> packets) {
    std::lock_guard lock(m_mutex);
    // One lock spans the whole loop; null entries are skipped and the rest keep their order.
    for (Packet& p : packets) {
        if (p) {
            m_packets.push_back(std::move(p));
        }
    }
}

std::size_t CSendDataQueue::Count() const {
    std::lock_guard lock(m_mutex);
    return m_packets.size();
}

bool CSendDataQueue::WithHead(const std::function<void(CSendData&)>& fn) {
    std::lock_guard lock(m_mutex);
    if (m_packets.empty()) {
        return false;
    }
    fn(*m_packets.front());
    return true;
}

bool CSendDataQueue::RemoveHead() {
    std::lock_guard lock(m_mutex);
    if (m_packets.empty()) {
        return false;
    }
    m_packets.pop_front();
    return true;
}

void CSendDataQueue::RewindHead() {
    std::lock_guard lock(m_mutex);
    if (!m_packets.empty()) {
        // The packet stays queued at the head; only its cut position is reset.
        m_packets.front()->Rewind();
    }
}

void CSendDataQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_packets.clear();
}
