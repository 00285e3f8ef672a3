// CQueuedSound: a sound to play after a delay, kept in the sound manager's queue. A managed one
// loads its sound when queued and releases it when it goes.
#pragma once

class CSoundManager;

class CQueuedSound
{
public:
    //! A managed queued sound marks its sound needed and loads it at once.
    CQueuedSound(unsigned int id, int delayMs, bool loop, bool managed);
    //! A managed queued sound marks its sound no longer needed and releases it.
    virtual ~CQueuedSound();

    //! Plays the sound.
    void Trigger();
    //! Whether the sound has finished: it is not loaded, or it is stopped.
    virtual bool GetSoundStatus();

    unsigned int GetSoundId() const { return m_soundId; }
    int GetDelay() const { return m_delay; }
    //! Counts the delay down by the frame time; whether it has run out.
    bool CountDown(unsigned int elapsedMs);
    bool IsTriggered() const { return m_triggered; }
    bool IsManaged() const { return m_managed; }

    static CSoundManager* s_manager;

private:
    unsigned int m_soundId;
    int m_delay;
    bool m_loop;
    bool m_triggered;
    bool m_managed;
};
