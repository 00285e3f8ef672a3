/*
 * Runs a pass function on a background thread over and over, sharing a mutex with the caller: each
 * pass runs with that mutex held, then the thread sleeps for up to one period or until waitForPass
 * asks for a pass or stop() asks it to quit. waitForPass must be called with a lock on that same
 * mutex.
 */
#include "host/RefillThread.h"

namespace host
{

RefillThread::~RefillThread()
{
    stop();
}

void RefillThread::start(std::mutex& mutex, std::chrono::milliseconds period, std::function<void()> pass)
{
    if (running())
        return;
    m_mutex = &mutex;
    m_period = period;
    m_pass = std::move(pass);
    {
        std::lock_guard<std::mutex> lock(mutex);
        m_quit = false;
        m_passWanted = false;
    }
    m_thread = std::thread(&RefillThread::run, this);
}

void RefillThread::stop()
{
    if (!running())
        return;
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // A caller still waiting for a pass gives up.
    m_passed.notify_all();
}

void RefillThread::waitForPass(std::unique_lock<std::mutex>& lock)
{
    if (!running())
        return;
    // While the caller holds the lock no pass is running, so target is the next pass that starts
    // after this request; quitting ends the wait early.
    const uint64_t target = m_passes + 1;
    m_passWanted = true;
    m_wake.notify_all();
    m_passed.wait(lock, [&] { return m_passes >= target || m_quit; });
}

void RefillThread::run()
{
    std::unique_lock<std::mutex> lock(*m_mutex);
    while (!m_quit)
    {
        m_passWanted = false;
        m_pass();
        ++m_passes;
        m_passed.notify_all();
        m_wake.wait_for(lock, m_period, [this] { return m_quit || m_passWanted; });
    }
}

} // namespace host
