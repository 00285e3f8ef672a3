/*
 * Records a shared history of movie playback events and tracks the one player currently playing.
 * play logs "play" and makes this player current; stop and finishPlayback both go through end,
 * which logs "stop" or "end" and calls the Finished handler. The destructor clears the current
 * pointer so it never dangles.
 */
#include "host/MoviePlayer.h"

namespace host
{

namespace
{
std::vector<std::string> s_history;
MoviePlayer* s_current = nullptr;
} // namespace

MoviePlayer::MoviePlayer(const std::string& path) : m_path(path) {}

MoviePlayer::~MoviePlayer()
{
    if (s_current == this)
        s_current = nullptr;
}

void MoviePlayer::play()
{
    if (m_playing)
        return;
    m_playing = true;
    s_current = this;
    s_history.push_back("play " + m_path);
}

void MoviePlayer::stop()
{
    end("stop ");
}

void MoviePlayer::finishPlayback()
{
    end("end ");
}

void MoviePlayer::end(const char* what)
{
    // A player that is not playing logs nothing and calls no handler, so a second stop, or an end
    // after a stop, is ignored.
    if (!m_playing)
        return;
    m_playing = false;
    if (s_current == this)
        s_current = nullptr;
    s_history.push_back(what + m_path);
    // The handler may delete this player: nothing of it is touched afterwards.
    const Finished finished = m_finished;
    if (finished)
        finished();
}

MoviePlayer* MoviePlayer::current()
{
    return s_current;
}

std::vector<std::string> MoviePlayer::history()
{
    return s_history;
}

void MoviePlayer::clearHistory()
{
    s_history.clear();
}

} // namespace host
