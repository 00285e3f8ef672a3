// A thread that keeps a sound stream fed while the frame loop is busy: every period, and whenever
// a caller asks for it, it runs one pass of the stream's refill with the stream's own mutex held,
// until it is stopped. A frame that stalls for a second then leaves no gap in the sound.
//
// start() and stop() are called from one thread (the one that owns the stream); the pass and
// waitForPass() synchronise through the stream's mutex.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace host
{

class RefillThread
{
public:
    RefillThread() = default;
    //! Stops the thread.
    ~RefillThread();
    RefillThread(const RefillThread&) = delete;
    RefillThread& operator=(const RefillThread&) = delete;

    //! Starts calling pass, with mutex locked, right away and then every period; nothing while the
    //! thread runs. The caller must not hold the mutex.
    void start(std::mutex& mutex, std::chrono::milliseconds period, std::function<void()> pass);
    //! Ends the thread after the pass under way and waits for it. The caller must not hold the
    //! mutex.
    void stop();
    bool running() const { return m_thread.joinable(); }

    //! With lock held on the mutex: has the thread make one whole pass now and waits for it to end.
    //! Returns at once when the thread does not run.
    void waitForPass(std::unique_lock<std::mutex>& lock);

private:
    void run();

    std::mutex* m_mutex = nullptr;
    std::function<void()> m_pass;
    std::chrono::milliseconds m_period{10};
    std::condition_variable m_wake;
    std::condition_variable m_passed;
    // Guarded by *m_mutex.
    uint64_t m_passes = 0;
    bool m_passWanted = false;
    bool m_quit = false;
    std::thread m_thread;
};

} // namespace host
