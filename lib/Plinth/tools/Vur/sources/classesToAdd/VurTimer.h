// The catalogue's timers and absolute time. Time is the process clock (host::Clock), so runs on
// the virtual clock are deterministic; timers fire from the frame (the root calls FireDue once per
// frame), never from another thread.
#pragma once

#include <functional>
#include <memory>

//! Seconds of the process clock as a double.
double CFAbsoluteTimeGetCurrent();

class VurTimer
{
public:
    //! A timer that calls the action once `interval` seconds have passed, then again every
    //! interval when it repeats. It runs until invalidated or dropped.
    static std::shared_ptr<VurTimer> scheduledTimer(double interval, bool repeats, std::function<void()> action);
    ~VurTimer();
    VurTimer(const VurTimer&) = delete;
    VurTimer& operator=(const VurTimer&) = delete;

    bool isValid() const { return m_valid; }
    void invalidate() { m_valid = false; }

    //! Fires every valid timer that is due (at most once per timer and frame; a repeating timer
    //! that fell behind skips the missed firings).
    static void FireDue();

private:
    VurTimer(double interval, bool repeats, std::function<void()> action);

    double m_interval;
    bool m_repeats;
    double m_next;
    bool m_valid = true;
    std::function<void()> m_action;
};
