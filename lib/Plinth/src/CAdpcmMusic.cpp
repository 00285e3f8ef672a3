/*
 * Presents one streamed WAVE sound, marked as music, through a music interface. It owns the
 * stream, deletes it on destruction, and forwards each call to it.
 */
#include "CAdpcmMusic.h"

#include "CMSWavStreamedSound.h"

CAdpcmMusic::CAdpcmMusic(const char* name) : m_stream(new CMSWavStreamedSound(name))
{
    m_stream->SetIsMusic();
}

CAdpcmMusic::~CAdpcmMusic()
{
    delete m_stream;
}

void CAdpcmMusic::Update()
{
    m_stream->Update();
}

bool CAdpcmMusic::CanBeReleased()
{
    return m_stream->CanBeReleased();
}

void CAdpcmMusic::Play(bool loop)
{
    // A paused stream resumes where it stopped, and loop is ignored in that case; in any other
    // state the stream plays from the start with the given loop flag.
    if (m_stream->GetState() == CStreamedSound::STATE_PAUSED)
        m_stream->Resume();
    else
        m_stream->Play(loop);
}

void CAdpcmMusic::Stop()
{
    m_stream->Stop();
}

void CAdpcmMusic::Pause()
{
    m_stream->Pause();
}

void CAdpcmMusic::Resume()
{
    m_stream->Resume();
}

int CAdpcmMusic::GetState()
{
    return m_stream->GetState();
}

void CAdpcmMusic::SetVolume(float volume)
{
    m_stream->SetVolume(volume);
}
