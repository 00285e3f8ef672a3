// ISound: one sound effect (or the stream of an ADPCM music) around one OpenAL source. Its gain
// is the manager's volumes times its own: master sound × group × own for an effect, master music
// × own for a music.
#pragma once

#include "IReleaseable.h"
#include "Vector3d.h"

#include <AL/al.h>

class CSoundManager;

class ISound : public IReleaseable
{
public:
    //! `name` is not copied: it must outlive the sound (the pack definition's string).
    explicit ISound(const char* name);
    ~ISound() override;

    void Update() override {}

    //! Starts the sound. A looping sound that was started (and not paused or stopped since) is
    //! not restarted; a non-looping one starts again from the beginning.
    virtual void Play(bool loop);
    virtual void Stop();
    //! Only while playing: remembers the position and stops the source.
    virtual void Pause();
    //! Only when paused: continues from the remembered position.
    virtual void Resume();
    virtual void Rewind();
    //! 0 playing, 1 paused, 2 stopped (or never played).
    virtual int GetState();
    virtual const char* GetName() const { return m_name; }
    //! A volume of 0 or more becomes the sound's own volume; a negative one only recomputes the
    //! gain from the manager's current volumes.
    virtual void SetVolume(float volume);
    virtual void SetPitch(float pitch);
    virtual void SetPosition(const irr::core::vector3d<float>& position);
    //! Length in seconds of the sound's buffer; 0 when it has none.
    virtual float GetLength();
    virtual bool IsMusic() const { return m_isMusic; }
    //! From now on the gain follows the master music volume.
    virtual void SetIsMusic() { m_isMusic = true; }
    virtual bool NeedsUpdate() const { return false; }

    //! The sound group, written by the manager after loading; used by the next SetVolume.
    void SetGroup(int group) { m_group = group; }
    int GetGroup() const { return m_group; }
    ALuint GetSource() const { return m_source; }

    //! The manager whose volumes sounds read; without one every master and group volume is 1.
    static CSoundManager* s_manager;

protected:
    //! Generates the source at the origin. Stereo buffers go straight to the output channels,
    //! as on the platform, where only mono sounds are positioned.
    void CreateSource();
    void DeleteSource();
    float ComputeGain() const;

    ALuint m_source;
    const char* m_name;
    bool m_loop;
    bool m_paused;
    int m_savedOffset;
    bool m_isMusic;
    float m_volume;
    int m_group;
};
