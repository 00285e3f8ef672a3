/*
 * Plays a long sound by decoding it piece by piece into a ring of PCM buffers and queueing each
 * full one on a single OpenAL source. Update must run regularly: each call decodes one piece and,
 * once the source has used up enough, completes the current buffer and queues it. The first four
 * queued go to the OpenAL buffers in order, counted by m_primingCounter; later ones recycle a
 * buffer the source has finished. A source that stops while the decoder still has data is
 * refilled.
 */
#include "CStreamedSound.h"

#include "msadpcm/ISoundDecoder.h"

CStreamedSound::CStreamedSound(const char* name)
    : ISound(name), m_decoder(nullptr), m_pcmBufferBytes(0), m_currentBuffer(0), m_samplesPerDecode(0),
      m_decodesPerBuffer(kDecodesPerBuffer), m_decodesDone(0), m_framesInBuffer(0), m_primingCounter(0),
      m_state(STATE_STOPPED), m_file(nullptr)
{
    for (int i = 0; i < kBufferCount; ++i)
    {
        m_alBuffers[i] = 0;
        m_pcmBuffers[i] = nullptr;
    }
    CreateSource();
}

CStreamedSound::~CStreamedSound()
{
    for (int i = 0; i < kBufferCount; ++i)
        delete[] m_pcmBuffers[i];
    delete m_decoder;
    if (m_file)
        std::fclose(m_file);
    if (m_source)
    {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
    }
    DeleteSource();
    alGetError();
    for (int i = 0; i < kBufferCount; ++i)
        if (m_alBuffers[i])
            alDeleteBuffers(1, &m_alBuffers[i]);
    alGetError();
}

void CStreamedSound::CreateBuffers()
{
    const int channels = m_decoder->GetChannel();
    // The decoder turns a twenty-fourth of a second (1837 frames at 44100 Hz) into its piece size;
    // each PCM buffer holds m_decodesPerBuffer pieces of 16-bit samples per channel.
    m_samplesPerDecode = m_decoder->GetNumSamplesPerDecode(m_decoder->GetSamplingRate() / 24);
    m_pcmBufferBytes = channels * m_samplesPerDecode * 2 * m_decodesPerBuffer;
    alGetError();
    alGenBuffers(kBufferCount, m_alBuffers);
    // Zeroed names make the destructor delete none of them.
    if (alGetError() != AL_NO_ERROR)
        for (int i = 0; i < kBufferCount; ++i)
            m_alBuffers[i] = 0;
    for (int i = 0; i < kBufferCount; ++i)
        m_pcmBuffers[i] = new short[static_cast<size_t>(m_pcmBufferBytes) / 2];
}

bool CStreamedSound::UpdateDecoding()
{
    if (m_decodesDone < m_decodesPerBuffer)
    {
        // Decode returns frames, so the offset in shorts is frames times channels.
        short* out = m_pcmBuffers[m_currentBuffer] + m_decoder->GetChannel() * m_framesInBuffer;
        m_framesInBuffer += m_decoder->Decode(out, m_samplesPerDecode, m_loop);
        ++m_decodesDone;
    }
    return m_decodesDone >= m_decodesPerBuffer;
}

void CStreamedSound::Flush()
{
    // No frames at all means the decoder gave nothing more: Update then stops decoding, and OnStop
    // ends in STATE_STOPPED.
    if (m_framesInBuffer == 0)
    {
        m_state = STATE_STOPPING;
        return;
    }
    QueueStreamBuffer(reinterpret_cast<char*>(m_pcmBuffers[m_currentBuffer]), m_primingCounter,
                      m_framesInBuffer * 2 * m_decoder->GetChannel());
    m_decodesDone = 0;
    m_framesInBuffer = 0;
    m_currentBuffer = (m_currentBuffer + 1) % kBufferCount;
    // While priming, the counter names the OpenAL buffer to fill, 0 to 3; at -1 buffers are
    // recycled instead.
    if (m_primingCounter != -1)
    {
        ++m_primingCounter;
        if (m_primingCounter == 4)
            m_primingCounter = -1;
    }
}

void CStreamedSound::QueueStreamBuffer(char* data, int bufferIndex, int bytes)
{
    IRR_ASSERT(m_source);
    ALuint buffer = 0;
    // When no buffer has been processed the unqueue fails and nothing is queued.
    if (bufferIndex == -1)
    {
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return;
    }
    else
    {
        buffer = m_alBuffers[bufferIndex];
    }
    alBufferData(buffer, m_decoder->GetChannel() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data, bytes,
                 m_decoder->GetSamplingRate());
    alGetError();
    alSourceQueueBuffers(m_source, 1, &buffer);
    alGetError();
    if (bufferIndex == -1)
    {
        // The source ran dry in between: start it again on what is queued.
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        if (state != AL_PLAYING && queued > 0)
            alSourcePlay(m_source);
        alGetError();
    }
}

int CStreamedSound::GetProcessedBuffer()
{
    IRR_ASSERT(m_source);
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    alGetError();
    return processed;
}

void CStreamedSound::SaturateBuffersAndFlush()
{
    // A playing or paused source cannot let go of its buffers: stop it first.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alGetError();
    // What the current buffer already holds is kept: after an underrun it is the next sound to play.
    m_primingCounter = 0;
    // Two buffers go out at once so playback starts with one to spare; Update primes the rest.
    for (int i = 0; i < 2; ++i)
    {
        while (!UpdateDecoding())
        {
        }
        Flush();
    }
}

void CStreamedSound::Update()
{
    if (!m_decoder || !m_source)
        return;
    if (m_state == STATE_PLAYING || m_state == STATE_STOPPING)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            OnStop();
    }
    if (m_state != STATE_PLAYING)
        return;
    UpdateDecoding();
    const int processed = GetProcessedBuffer();
    // From a counter of 2 after SaturateBuffersAndFlush: the third buffer goes out once one is
    // processed, the fourth once two are, and after that any processed buffer brings a refill.
    const bool wanted = m_primingCounter < 0 ? processed > 0 : processed > m_primingCounter - 2;
    if (wanted)
    {
        while (!UpdateDecoding())
        {
        }
        Flush();
    }
}

void CStreamedSound::OnStop()
{
    // A source that stops on its own while playing and before the decoder's end has run dry, so
    // the stream is rebuilt and restarted.
    if (!m_decoder->IsAtEnd() && m_state != STATE_STOPPING)
        ResumeStream();
    else
        m_state = STATE_STOPPED;
}

void CStreamedSound::Play(bool loop)
{
    if (m_state == STATE_PLAYING || !m_decoder || !m_source)
        return;
    m_loop = loop;
    m_paused = false;
    m_state = STATE_PLAYING;
    SetVolume(-1.0f);
    m_decoder->GoTo(0);
    m_decodesDone = 0;
    m_framesInBuffer = 0;
    ResumeStream();
}

void CStreamedSound::ResumeStream()
{
    if (m_state == STATE_PLAYING)
    {
        // After Play or an underrun the queue is rebuilt first; after a pause the queued buffers
        // still hold their data.
        SaturateBuffersAndFlush();
        SetVolume(-1.0f);
        alSourcePlay(m_source);
    }
    else if (m_state == STATE_PAUSED)
    {
        m_state = STATE_PLAYING;
        SetVolume(-1.0f);
        alSourcePlay(m_source);
    }
}

void CStreamedSound::Pause()
{
    if (m_state != STATE_PLAYING)
        return;
    alSourcePause(m_source);
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    m_savedOffset = offset;
    m_paused = true;
    m_state = STATE_PAUSED;
}

void CStreamedSound::Resume()
{
    if (m_state != STATE_PAUSED)
        return;
    m_state = STATE_PLAYING;
    m_paused = false;
    SetVolume(-1.0f);
    alSourcePlay(m_source);
}

void CStreamedSound::Stop()
{
    if (!m_decoder)
        return;
    // Update stops decoding while stopping, so the source plays out its queue muted and OnStop
    // then marks it stopped.
    m_state = STATE_STOPPING;
    alSourcef(m_source, AL_GAIN, 0.0f);
}

void CStreamedSound::SetVolume(float volume)
{
    if (volume >= 0.0f)
        m_volume = volume;
    // A negative volume keeps the stored one; while stopping the gain stays at 0.
    alSourcef(m_source, AL_GAIN, m_state == STATE_STOPPING ? 0.0f : ComputeGain());
}

float CStreamedSound::GetLength()
{
    if (!m_decoder || m_decoder->GetSamplingRate() <= 0)
        return 0.0f;
    // 88200 total samples at 44100 Hz give 2.0 seconds.
    return static_cast<float>(m_decoder->GetTotalSamples()) / static_cast<float>(m_decoder->GetSamplingRate());
}
