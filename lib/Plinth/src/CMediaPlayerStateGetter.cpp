#include "CMediaPlayerStateGetter.h"

#include "CMediaPlayer.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

CMediaPlayerStateGetter::CMediaPlayerStateGetter() : m_state(0), m_getting(false) {}

CMediaPlayerStateGetter::~CMediaPlayerStateGetter()
{
    if (m_reader.joinable())
        m_reader.join();
}

int CMediaPlayerStateGetter::GetState()
{
    // Taken before a new reader starts: a reader that ran at once would otherwise hand back its own
    // fresh value instead of the previous reader's.
    const int state = m_state;
    // The flag is raised here, before the reader starts, so two quick calls start one reader.
    if (!m_getting.exchange(true))
    {
        if (m_reader.joinable())
            m_reader.join();
        m_reader = std::thread(&CMediaPlayerStateGetter::DoGetState, this);
    }
    return state;
}

void CMediaPlayerStateGetter::DoGetState()
{
    // The lowest priority this thread may take; failing to lower it changes nothing else.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    m_state = CMediaPlayer::GetPlayerState();
    m_getting = false;
}
