// CMediaPlayerStateGetter: reads the device music player's playback state on a low-priority worker
// thread, so the frame loop never waits for the platform: each GetState returns the value read by
// the previous reader and starts a new one when none runs. The worker is joined before the next
// one starts and when the getter is destroyed.
#pragma once

#include <atomic>
#include <thread>

class CMediaPlayerStateGetter
{
public:
    //! State 0, no reader running.
    CMediaPlayerStateGetter();
    ~CMediaPlayerStateGetter();
    CMediaPlayerStateGetter(const CMediaPlayerStateGetter&) = delete;
    CMediaPlayerStateGetter& operator=(const CMediaPlayerStateGetter&) = delete;

    //! The state read last (one call late); starts a reader when none runs.
    int GetState();
    //! Whether a reader runs now.
    bool IsGetting() const { return m_getting; }

private:
    void DoGetState();

    std::atomic<int> m_state;
    std::atomic<bool> m_getting;
    std::thread m_reader;
};
