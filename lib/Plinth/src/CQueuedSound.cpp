/*
 * Sounds waiting for a delay before they play, handled by the manager stored in s_manager. A
 * managed one marks its sound needed and loads it on creation, and releases it on destruction.
 */
#include "CQueuedSound.h"

#include "CSoundManager.h"

CSoundManager* CQueuedSound::s_manager = nullptr;

CQueuedSound::CQueuedSound(unsigned int id, int delayMs, bool loop, bool managed)
    : m_soundId(id), m_delay(delayMs), m_loop(loop), m_triggered(false), m_managed(managed)
{
    if (m_managed && s_manager)
    {
        s_manager->SetSoundNeeded(id, true);
        s_manager->LoadSound(id);
    }
}

CQueuedSound::~CQueuedSound()
{
    if (m_managed && s_manager)
    {
        s_manager->SetSoundNeeded(m_soundId, false);
        s_manager->ReleaseSound(m_soundId);
    }
}

void CQueuedSound::Trigger()
{
    m_triggered = true;
    if (s_manager)
        s_manager->PlaySound(m_soundId, m_loop);
}

bool CQueuedSound::GetSoundStatus()
{
    if (!s_manager)
        return true;
    const int status = s_manager->GetSoundStatus(m_soundId);
    // The sound counts as finished when it is not loaded or reports status 2; with no manager it
    // is finished at once.
    return status == CSoundManager::SOUND_NOT_LOADED || status == 2;
}

bool CQueuedSound::CountDown(unsigned int elapsedMs)
{
    // Signed: a delay of 0 runs out on the first frame, whatever its length.
    const long long left = static_cast<long long>(m_delay) - static_cast<long long>(elapsedMs);
    // The clamp keeps repeated countdowns from going past the int range.
    m_delay = left < -0x7FFFFFFFLL ? -0x7FFFFFFF : static_cast<int>(left);
    return m_delay <= 0;
}
