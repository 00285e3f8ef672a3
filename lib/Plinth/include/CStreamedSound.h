// CStreamedSound: a sound decoded a little at a time on the main thread and played through a
// queue of OpenAL buffers. Each frame's Update decodes at most one piece of about 1/24 s and
// queues a buffer of four pieces whenever OpenAL has played one; at most four buffers are queued.
#pragma once

#include "ISound.h"

#include <cstdio>

class ISoundDecoder;

class CStreamedSound : public ISound
{
public:
    enum
    {
        STATE_PLAYING = 0,
        STATE_PAUSED = 1,
        STATE_STOPPED = 2,
        //! No more data is queued; the source plays out (silently after Stop) what it holds.
        STATE_STOPPING = 3
    };

    static constexpr int kBufferCount = 5;
    static constexpr int kDecodesPerBuffer = 4;

    //! Generates the source; the subclass opens the file and creates the decoder and buffers.
    explicit CStreamedSound(const char* name);
    ~CStreamedSound() override;

    CStreamedSound(const CStreamedSound&) = delete;
    CStreamedSound& operator=(const CStreamedSound&) = delete;

    void Update() override;
    //! True once stopped, so a released stream is deleted only after its source ran dry.
    bool CanBeReleased() override { return m_state == STATE_STOPPED; }
    //! Starts from the beginning; nothing while playing.
    void Play(bool loop) override;
    //! Mutes the stream and queues nothing more; it is stopped once the source ran dry.
    void Stop() override;
    void Pause() override;
    void Resume() override;
    int GetState() override { return m_state; }
    //! Keeps a stopping stream silent.
    void SetVolume(float volume) override;
    float GetLength() override;
    bool NeedsUpdate() const override { return true; }

    //! Whether the stream has a decoder to play from (false when its file could not be read).
    bool IsValid() const { return m_decoder != nullptr; }
    int GetSamplesPerDecode() const { return m_samplesPerDecode; }
    ISoundDecoder* GetDecoder() const { return m_decoder; }

protected:
    //! One decode into the current PCM buffer, unless it has had its four; whether it has.
    virtual bool UpdateDecoding();
    //! Queues the current PCM buffer and moves to the next; with nothing decoded the stream
    //! starts stopping.
    virtual void Flush();
    virtual int GetProcessedBuffer();
    //! Detaches every buffer, then decodes and queues two buffers (the first one goes on from
    //! what the current buffer already holds).
    virtual void SaturateBuffersAndFlush();
    //! The source stopped by itself: an underrun is primed again, the end stops the stream.
    virtual void OnStop();
    virtual void ResumeStream();
    void QueueStreamBuffer(char* data, int bufferIndex, int bytes);

    //! Creates the buffers for the decoder (the subclass calls it once the decoder exists).
    void CreateBuffers();

    ALuint m_alBuffers[kBufferCount];
    ISoundDecoder* m_decoder;
    int m_pcmBufferBytes;
    short* m_pcmBuffers[kBufferCount];
    int m_currentBuffer;
    int m_samplesPerDecode;
    int m_decodesPerBuffer;
    int m_decodesDone;
    int m_framesInBuffer;
    //! 0 … 3 while the first buffers are queued, −1 once four have been.
    int m_primingCounter;
    int m_state;
    FILE* m_file;
};
