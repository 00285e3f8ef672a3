/*
 * Keeps per-slot frame timings. StartProfiling stamps a start time and EndProfiling adds the
 * elapsed time to the slot's current total. Reset, called once per frame, moves those totals into
 * last, into the running sums and averages, and into the worst-frame snapshot. A start stamp of 0
 * means no measurement is running.
 */
#include "CProfiler.h"

#include "GlobalServices.h"

#include <cstring>

CProfiler::CProfiler()
    : m_slotNames(), m_current(), m_last(), m_worst(), m_average(), m_sum(), m_start(), m_enabled(), m_micro(),
      m_frameCount(0)
{
    // Every slot starts with flag 1, so kFlagAccumulate (0x02) is off and each slot restarts its
    // total every frame.
    for (int32_t& flags : m_slotFlags)
        flags = 1;
}

void CProfiler::EnableSlot(int slot, const char* name)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    std::strncpy(m_slotNames[slot], name ? name : "", sizeof(m_slotNames[slot]) - 1);
    m_slotNames[slot][sizeof(m_slotNames[slot]) - 1] = '\0';
    m_current[slot] = 0;
    m_start[slot] = 0;
    m_enabled[slot] = true;
}

void CProfiler::StartProfiling(int slot)
{
    if (Timed(slot))
        m_start[slot] = Now(slot);
}

void CProfiler::EndProfiling(int slot)
{
    if (!Timed(slot) || m_start[slot] == 0)
        return;
    m_current[slot] += Now(slot) - m_start[slot];
    m_start[slot] = 0;
}

void CProfiler::Reset()
{
    if (m_frameCount == kFramesPerAverage)
    {
        for (int i = 0; i < kSlotCount; ++i)
        {
            // The count reaches 20 only after twenty Resets have each added a frame to m_sum, so
            // that sum is exactly 20 frames; this Reset's own frame then opens the next run at
            // count 1.
            m_average[i] = m_sum[i] / kFramesPerAverage;
            m_sum[i] = 0;
        }
        m_frameCount = 1;
    }
    else
    {
        ++m_frameCount;
    }

    for (int i = 0; i < kSlotCount; ++i)
    {
        m_last[i] = m_current[i];
        // Taken while slot 0 closes: every slot's time of this frame is still in m_current.
        if (i == 0 && m_last[0] > m_worst[0])
            std::memcpy(m_worst, m_current, sizeof(m_worst));
        m_start[i] = 0;
        m_sum[i] += m_last[i];
        if (!(m_slotFlags[i] & kFlagAccumulate))
            m_current[i] = 0;
    }
}

bool CProfiler::Timed(int slot) const
{
    return slot >= 0 && slot < kSlotCount && m_enabled[slot];
}

uint32_t CProfiler::Now(int slot) const
{
    return m_micro[slot] ? GetCurrentTimeMicroseconds() : GetCurrentTimeMiliseconds();
}
