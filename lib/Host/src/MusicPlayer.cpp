#include "host/MusicPlayer.h"

namespace host
{

MusicPlayer& MusicPlayer::device()
{
    static MusicPlayer player;
    return player;
}

MusicPlayer& MusicPlayer::application()
{
    static MusicPlayer player;
    return player;
}

void MusicPlayer::setRepeatAll(bool repeatAll)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_repeatAll = repeatAll;
}

bool MusicPlayer::repeatAll() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_repeatAll;
}

void MusicPlayer::setQueue(const std::vector<uint64_t>& trackIds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue = trackIds;
    m_current = 0;
    if (m_queue.empty())
        m_state = PlaybackState::Stopped;
}

std::vector<uint64_t> MusicPlayer::queue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue;
}

void MusicPlayer::play()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_queue.empty())
        m_state = PlaybackState::Playing;
}

void MusicPlayer::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != PlaybackState::Stopped)
        m_state = PlaybackState::Paused;
}

void MusicPlayer::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = PlaybackState::Stopped;
}

void MusicPlayer::skip(Skip skip)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return;
    const size_t last = m_queue.size() - 1;
    switch (skip)
    {
    case Skip::Next:
        if (m_current < last)
            ++m_current;
        else if (m_repeatAll)
            m_current = 0;
        else
        {
            m_current = 0;
            m_state = PlaybackState::Stopped;
        }
        break;
    case Skip::Previous:
        if (m_current > 0)
            --m_current;
        else if (m_repeatAll)
            m_current = last;
        break;
    case Skip::Beginning:
        break;
    }
}

PlaybackState MusicPlayer::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

size_t MusicPlayer::currentIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

bool MusicPlayer::nowPlaying(uint64_t& trackId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == PlaybackState::Stopped || m_current >= m_queue.size())
        return false;
    trackId = m_queue[m_current];
    return true;
}

void MusicPlayer::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_current = 0;
    m_state = PlaybackState::Stopped;
    m_repeatAll = false;
}

} // namespace host
