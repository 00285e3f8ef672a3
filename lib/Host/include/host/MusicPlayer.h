// A music player of the device: a queue of tracks of the music library (by persistent id), a
// current item, a repeat mode and a playback state. Nothing is heard: the stand-in keeps the state
// the platform's player would report. Two players exist: the device's own (shared with the music
// application, so its state outlives the game) and the application's.
//
// Safe to use from any thread (the state is read on a background thread).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host
{

//! The platform's playback states.
enum class PlaybackState : int
{
    Stopped = 0,
    Playing = 1,
    Paused = 2,
    Interrupted = 3,
    SeekingForward = 4,
    SeekingBackward = 5
};

class MusicPlayer
{
public:
    enum class Skip
    {
        Next,
        Previous,
        Beginning
    };

    //! The device's own music player.
    static MusicPlayer& device();
    //! The application's music player.
    static MusicPlayer& application();

    //! With repeat all, skipping past either end of the queue wraps around; without it, skipping
    //! past the last item stops and skipping back from the first goes to its beginning.
    void setRepeatAll(bool repeatAll);
    bool repeatAll() const;

    //! The new queue starts at its first item; the state is kept unless the queue is empty, which
    //! stops the player.
    void setQueue(const std::vector<uint64_t>& trackIds);
    std::vector<uint64_t> queue() const;

    //! Play does nothing while the queue is empty.
    void play();
    void pause();
    //! Stops; the current item stays where it was.
    void stop();
    void skip(Skip skip);

    PlaybackState state() const;
    //! The item position in the queue.
    size_t currentIndex() const;
    //! The persistent id of the now-playing item: the current item while the player is not
    //! stopped. False when nothing is playing.
    bool nowPlaying(uint64_t& trackId) const;

    //! Back to the start: empty queue, stopped, repeat off.
    void reset();

private:
    mutable std::mutex m_mutex;
    std::vector<uint64_t> m_queue;
    size_t m_current = 0;
    PlaybackState m_state = PlaybackState::Stopped;
    bool m_repeatAll = false;
};

} // namespace host
