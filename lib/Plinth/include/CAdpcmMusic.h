// CAdpcmMusic: a music track streamed from an IMA ADPCM WAVE file; its gain follows the master
// music volume.
#pragma once

#include "IMusic.h"

class CMSWavStreamedSound;

class CAdpcmMusic : public IMusic
{
public:
    explicit CAdpcmMusic(const char* name);
    ~CAdpcmMusic() override;

    CAdpcmMusic(const CAdpcmMusic&) = delete;
    CAdpcmMusic& operator=(const CAdpcmMusic&) = delete;

    void Update() override;
    bool CanBeReleased() override;
    //! A paused track resumes where it stopped; otherwise it starts from the beginning.
    void Play(bool loop) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    int GetState() override;
    void SetVolume(float volume) override;

    CMSWavStreamedSound* GetStream() const { return m_stream; }

private:
    CMSWavStreamedSound* m_stream;
};
