// CMusic: a music file played by an audio queue: three buffers of about half a second each,
// refilled on the queue's own thread as each one finishes playing. Only PCM WAVE files are read.
// The music plays at full volume whatever the manager's music volume.
#pragma once

#include "IMusic.h"

#include "host/RefillThread.h"

#include <AL/al.h>

#include <cstdio>
#include <mutex>
#include <vector>

//! The stream description of a music file, as the audio file service gives it.
struct SMusicDataFormat
{
    double sampleRate;
    irr::u32 formatId;
    irr::u32 formatFlags;
    irr::u32 bytesPerPacket;
    irr::u32 framesPerPacket;
    irr::u32 bytesPerFrame;
    irr::u32 channelsPerFrame;
    irr::u32 bitsPerChannel;
    irr::u32 reserved;
};

//! Where one packet of a file with packets of varying size lies.
struct SMusicPacketDescription
{
    irr::s64 startOffset;
    irr::u32 variableFramesInPacket;
    irr::u32 dataByteSize;
};

class CMusic : public IMusic
{
public:
    static constexpr int kQueueBuffers = 3;

    //! Opens the file (printing its name and the open status), fills the three buffers and
    //! leaves the queue stopped: Play starts it. A file that does not open plays nothing.
    CMusic(const char* name, bool flag);
    ~CMusic() override;

    CMusic(const CMusic&) = delete;
    CMusic& operator=(const CMusic&) = delete;

    void Update() override {}
    //! Starts the queue; nothing while running. After Stop, or once the file has played to its
    //! end, the track starts again from its beginning.
    void Play(bool loop) override;
    //! Stops at once, also while the last buffers play out; the next Play starts from the top.
    void Stop() override;
    void Pause() override;
    void Resume() override;
    //! 0 running, 1 paused, 2 stopped, 3 playing out its last buffers after the end of the file.
    int GetState() override;

    //! Bytes per queue buffer for about half a second of sound, within 0x4000 … 0x50000 (or the
    //! maximum packet size when that is larger).
    static irr::u32 ComputeBufferByteSize(const SMusicDataFormat& format, irr::u32 maxPacketSize);

    irr::u32 GetBufferByteSize() const { return m_bufferByteSize; }
    irr::u32 GetPacketsToRead() const { return m_packetsToRead; }
    bool HasPacketDescriptions() const { return m_packetDescriptions != nullptr; }
    const SMusicDataFormat& GetDataFormat() const { return m_dataFormat; }
    //! The source the queue plays on.
    ALuint GetSource() const { return m_source; }

private:
    // The caller holds m_mutex for all of these.
    void HandleOutputBuffer(ALuint buffer);
    irr::u32 ReadPackets(irr::s64 start, irr::u32 count, irr::u32& bytes);
    void StartQueue();
    void TakeBackBuffers();
    bool AtEnd() const;

    // The refill thread's pass: refills the buffers that have played, and notices the end.
    void RefillQueue();

    SMusicDataFormat m_dataFormat;
    ALuint m_source;
    ALuint m_buffers[kQueueBuffers];
    FILE* m_file;
    long m_dataOffset;
    irr::u32 m_dataSize;
    irr::u32 m_bufferByteSize;
    irr::s64 m_currentPacket;
    irr::u32 m_packetsToRead;
    SMusicPacketDescription* m_packetDescriptions;
    bool m_running;
    bool m_loop;
    bool m_flag;

    bool m_paused;
    bool m_queueStarted;
    bool m_stopping;
    std::vector<ALuint> m_freeBuffers;
    std::vector<irr::u8> m_readBuffer;
    std::mutex m_mutex;
    host::RefillThread m_refill;
};
