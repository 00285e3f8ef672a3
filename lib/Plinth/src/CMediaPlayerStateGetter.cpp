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
    // The flag is raised here, before the reader starts, so two quick calls start one reader.
    if (!m_getting.exchange(true))
    {
        if (m_reader.joinable())
            m_reader.join();
        m_reader = std::thread(&CMediaPlayerStateGetter::DoGetState, this);
    }
    return m_state;
}

void CMediaPlayerStateGetter::DoGetState()
{
    // The lowest priority this thread may take; failing to lower it changes nothing else.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
    m_state = CMediaPlayer::GetPlayerState();
    m_getting = false;
}
