// The platform's full-screen movie player. Nothing is shown: the stand-in records what is asked of
// it ("play <path>", "stop <path>", "end <path>") and posts the playback-finished notification when
// the movie stops or ends, as the platform does. The end of a movie comes from finishPlayback (the
// platform's end of the file; tests and scripted runs call it). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host
{

class MoviePlayer
{
public:
    //! How the picture fills the screen.
    enum class Scaling
    {
        None,
        AspectFit,
        AspectFill,
        Fill
    };

    using Finished = std::function<void()>;

    explicit MoviePlayer(const std::string& path);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    const std::string& path() const { return m_path; }
    void setScaling(Scaling scaling) { m_scaling = scaling; }
    Scaling scaling() const { return m_scaling; }

    //! The playback-finished notification; an empty handler unregisters.
    void setFinishedHandler(Finished handler) { m_finished = std::move(handler); }

    void play();
    //! Stops a playing movie and posts the notification; nothing when it is not playing.
    void stop();
    //! The movie reached its end: stops and posts the notification; nothing when not playing.
    void finishPlayback();
    bool isPlaying() const { return m_playing; }

    //! The player that plays now (the last one started), or null.
    static MoviePlayer* current();

    //! What was asked of every player so far, oldest first.
    static std::vector<std::string> history();
    static void clearHistory();

private:
    void end(const char* what);

    std::string m_path;
    Scaling m_scaling = Scaling::AspectFit;
    Finished m_finished;
    bool m_playing = false;
};

} // namespace host
