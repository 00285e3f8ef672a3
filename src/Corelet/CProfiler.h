// Debug timing of named parts of a frame: 19 slots, each timed between StartProfiling and
// EndProfiling, averaged over runs of 20 frames, with a snapshot of every slot in the frame where
// slot 0 took longest.
#pragma once

#include "CSingleton.h"

#include <cstdint>

class CProfiler : public CSingleton<CProfiler>
{
public:
    static const int kSlotCount = 19;
    static const int kFramesPerAverage = 20;
    //! Slot flag: keep accumulating across frames instead of restarting each frame.
    static const int32_t kFlagAccumulate = 0x02;

    CProfiler();

    //! Names and enables a slot; the name is cut to 255 characters. Nothing for a slot past 18.
    void EnableSlot(int slot, const char* name);
    void StartProfiling(int slot);
    //! Adds the time since StartProfiling; nothing when no measurement runs.
    void EndProfiling(int slot);
    //! Closes a frame: keeps its times, the average of every 20 frames and the worst-frame snapshot.
    void Reset();

    char m_slotNames[kSlotCount][256];
    uint32_t m_current[kSlotCount];
    uint32_t m_last[kSlotCount];
    uint32_t m_worst[kSlotCount];
    uint32_t m_average[kSlotCount];
    uint32_t m_sum[kSlotCount];
    uint32_t m_start[kSlotCount];
    bool m_enabled[kSlotCount];
    bool m_micro[kSlotCount]; //!< microseconds instead of milliseconds
    int32_t m_slotFlags[kSlotCount];
    int32_t m_frameCount;

private:
    bool Timed(int slot) const;
    uint32_t Now(int slot) const;
};
