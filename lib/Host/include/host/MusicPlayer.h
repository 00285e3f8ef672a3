// A music player of the device: a queue of tracks of the music library (by persistent id), a
// current item, a repeat mode and a playback state. Two players exist: the device's own (shared
// with the music application, so its state outlives the game) and the application's.
//
// While playing, the current item's file (a track of a library folder) is decoded a little at a
// time into a few buffers queued on an OpenAL source of the current context; the track after it
// follows without a gap. update(), called every frame, starts and ends the sound, and a refill
// thread of the player's own keeps the buffers filled between frames, so a frame that stalls for
// a second or more is not heard. A file that cannot be decoded is skipped with one log line.
// Tracks without a file (a manifest's) and a player without an OpenAL context keep only the state.
// The queue's files are looked up in the music library when the queue is set.
//
// Safe to use from any thread (the state is read on a background thread); update() and
// releaseAudio() are called from the thread that owns the sound engine.
#pragma once

#include "host/RefillThread.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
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

class MusicStream;

class MusicPlayer
{
public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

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

    //! The gain of what the player plays, 0 … 1 (the game's music volume); 1 at first.
    void setVolume(float volume);
    float volume() const;

    //! Keeps the sound going: starts, feeds and ends the stream of the current item, and runs the
    //! refill thread while the player is not stopped. Does nothing with sound while no OpenAL
    //! context is current.
    void update();
    //! Waits until the refill thread has made one pass from now (at once when it does not run).
    void waitForRefill();
    //! How many times the sound ran dry while playing, since the player was made.
    unsigned underruns() const;

    //! Ends the refill thread and frees the player's OpenAL objects; called for both players
    //! before the sound engine's context goes away. The state is kept, and sound starts again at
    //! the next update() once a context is current.
    void releaseAudio();
    static void releaseAllAudio();

private:
    struct Output;

    // The track file of a queue item; empty when it has none.
    std::string fileOf(size_t item) const;
    // One step of update(), also the refill thread's pass; m_mutex is held.
    void service();
    // Index of the item after from; false when the queue ends there (no repeat).
    bool nextIndex(size_t from, size_t& next) const;
    enum class Opened
    {
        Yes,
        NoFile,    //!< the current item has no file: nothing to hear
        QueueEnded //!< no item from the one to decode on could be decoded
    };
    // Opens the item to decode, skipping items that cannot be decoded (one log line each).
    Opened openDecoding();
    void stopSound();
    void setUpSource();
    void feed();
    mutable std::mutex m_mutex;
    std::vector<uint64_t> m_queue;
    std::vector<std::string> m_files; // each queue item's file, found when the queue was set
    size_t m_current = 0;
    PlaybackState m_state = PlaybackState::Stopped;
    bool m_repeatAll = false;
    float m_volume = 1.0f;
    unsigned m_underruns = 0;
    std::unique_ptr<Output> m_output;
    RefillThread m_refill; // last: it ends before the rest goes
};

} // namespace host
