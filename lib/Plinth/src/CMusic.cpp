/*
 * Streams an uncompressed PCM WAV file through one OpenAL source using a small set of queued
 * buffers. The constructor parses the headers, builds the format, sizes the read buffer and fills
 * every buffer through HandleOutputBuffer. It then starts a task that calls RefillQueue every 10
 * ms and is given m_mutex. Play, Pause, Resume and Stop take m_mutex and move between the flags
 * m_running, m_paused, m_queueStarted and m_stopping. StartQueue refills the parked buffers and
 * starts the source. RefillQueue recycles processed buffers, and it restarts the source or winds
 * down once playback ends. GetState turns these flags into codes 0 to 3.
 */
#include "CMusic.h"

#include "msadpcm/WaveHeaders.h"

namespace
{
constexpr irr::u32 kMaxBufferBytes = 0x50000;
constexpr irr::u32 kMinBufferBytes = 0x4000;
constexpr irr::u32 kLinearPCM = 0x6C70636D; // 'lpcm'
constexpr irr::u32 kFlagPacked = 1u << 3;
constexpr irr::u32 kFlagsSignedPacked = (1u << 2) | kFlagPacked;
} // namespace

irr::u32 CMusic::ComputeBufferByteSize(const SMusicDataFormat& format, irr::u32 maxPacketSize)
{
    irr::u32 size;
    if (format.framesPerPacket != 0)
    {
        // The size covers half a second of audio. For 16-bit stereo at 44100 Hz, 4 * 0.5 * 44100 =
        // 88200 bytes, which is within both bounds and so is kept, giving 22050 packets per read.
        const double bytes = maxPacketSize * 0.5 * format.sampleRate / format.framesPerPacket;
        size = bytes >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<irr::u32>(bytes > 0.0 ? bytes : 0.0);
    }
    else
    {
        // When there is no frames-per-packet value, the size is one packet or the upper bound,
        // whichever is larger.
        size = maxPacketSize > kMaxBufferBytes ? maxPacketSize : kMaxBufferBytes;
    }
    // A packet larger than the upper bound keeps its own size. Small results are raised: 8-bit
    // mono at 8000 Hz gives 4000 bytes, which becomes 16384.
    if (size > kMaxBufferBytes && size > maxPacketSize)
        size = kMaxBufferBytes;
    else if (size < kMinBufferBytes)
        size = kMinBufferBytes;
    return size;
}

CMusic::CMusic(const char* name, bool flag)
    : m_dataFormat(), m_source(0), m_file(nullptr), m_dataOffset(0), m_dataSize(0), m_bufferByteSize(0),
      m_currentPacket(0), m_packetsToRead(0), m_packetDescriptions(nullptr), m_running(false), m_loop(false),
      m_flag(flag), m_paused(false), m_queueStarted(false), m_stopping(false)
{
    for (ALuint& b : m_buffers)
        b = 0;

    FormatHeader format{};
    m_file = name ? std::fopen(name, "rb") : nullptr;
    int status = m_file ? 0 : -43; // the audio file service's "file not found"
    // The data begins where the header reader stops, so its ftell position becomes m_dataOffset; a
    // negative position counts as a bad file.
    if (m_file && (!WaveHeaders::ReadPcmHeaders(m_file, format, m_dataSize) || (m_dataOffset = std::ftell(m_file)) < 0))
    {
        status = -39; // its "bad file"
        std::fclose(m_file);
        m_file = nullptr;
    }
    std::printf("%s %d\n", name ? name : "(null)", status);

    if (m_file)
    {
        m_dataFormat.sampleRate = format.sampleRate;
        m_dataFormat.formatId = kLinearPCM;
        // Only 16-bit samples get the signed flag; any other depth gets only the packed flag.
        m_dataFormat.formatFlags = format.bitsPerSample == 16 ? kFlagsSignedPacked : kFlagPacked;
        m_dataFormat.bytesPerPacket = format.blockAlign;
        m_dataFormat.framesPerPacket = 1;
        m_dataFormat.bytesPerFrame = format.blockAlign;
        m_dataFormat.channelsPerFrame = format.channels;
        m_dataFormat.bitsPerChannel = format.bitsPerSample;
    }

    // This clears any earlier error so the check after alGenSources sees only that call's result.
    alGetError();
    alGenSources(1, &m_source);
    if (alGetError() != AL_NO_ERROR)
        m_source = 0;
    alGenBuffers(kQueueBuffers, m_buffers);
    // On failure every name is zeroed, so the priming loop and the destructor skip all buffers.
    if (alGetError() != AL_NO_ERROR)
        for (ALuint& b : m_buffers)
            b = 0;

    const irr::u32 maxPacketSize = m_dataFormat.bytesPerPacket;
    m_bufferByteSize = ComputeBufferByteSize(m_dataFormat, maxPacketSize);
    // With no file, the packet size is 0, so no packets are ever read and no read buffer is
    // allocated.
    m_packetsToRead = maxPacketSize ? m_bufferByteSize / maxPacketSize : 0;
    if (m_file && (m_dataFormat.bytesPerPacket == 0 || m_dataFormat.framesPerPacket == 0))
        m_packetDescriptions = new SMusicPacketDescription[m_packetsToRead];
    if (m_file)
        m_readBuffer.resize(m_bufferByteSize);
    m_currentPacket = 0;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Each buffer is filled and queued before playback. A buffer that gets no data is parked
        // in m_freeBuffers; m_queueStarted is still false here, so m_stopping is not set.
        for (ALuint b : m_buffers)
            if (b)
                HandleOutputBuffer(b);
    }
    if (m_source)
        alSourcef(m_source, AL_GAIN, 1.0f);
    alGetError();
    std::printf("ctor!\n");
    m_refill.start(m_mutex, std::chrono::milliseconds(10), [this] { RefillQueue(); });
}

CMusic::~CMusic()
{
    std::printf("Destructor\n");
    // The refill task is stopped first so it cannot touch the source or buffers while they are
    // deleted.
    m_refill.stop();
    alGetError();
    if (m_source)
    {
        alSourceStop(m_source);
        // Buffers are detached from the source before deletion, because OpenAL will not delete a
        // buffer that is still attached.
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
    }
    for (ALuint b : m_buffers)
        if (b)
            alDeleteBuffers(1, &b);
    alGetError();
    if (m_file)
        std::fclose(m_file);
    delete[] m_packetDescriptions;
}

irr::u32 CMusic::ReadPackets(irr::s64 start, irr::u32 count, irr::u32& bytes)
{
    bytes = 0;
    const irr::u32 packetSize = m_dataFormat.bytesPerPacket;
    if (!m_file || packetSize == 0)
        return 0;
    // Only whole packets count. With 1000 data bytes and 4-byte packets there are 250; a start of
    // 240 reads at most 10 packets, whatever the count.
    const irr::s64 total = m_dataSize / packetSize;
    if (start >= total)
        return 0;
    irr::s64 n = total - start;
    if (n > count)
        n = count;
    if (std::fseek(m_file, m_dataOffset + static_cast<long>(start * packetSize), SEEK_SET) != 0)
        return 0;
    const size_t got = std::fread(m_readBuffer.data(), 1, static_cast<size_t>(n * packetSize), m_file);
    // A short read drops any partial packet: 38 bytes read with 4-byte packets gives 9 packets and
    // 36 bytes.
    const irr::u32 packets = static_cast<irr::u32>(got / packetSize);
    bytes = packets * packetSize;
    if (m_dataFormat.bitsPerChannel == 16)
        WaveHeaders::PcmToNative16(m_readBuffer.data(), bytes);
    return packets;
}

bool CMusic::AtEnd() const
{
    // A zero packet size always counts as the end.
    return m_dataFormat.bytesPerPacket == 0 || m_currentPacket >= m_dataSize / m_dataFormat.bytesPerPacket;
}

void CMusic::HandleOutputBuffer(ALuint buffer)
{
    // The second attempt runs only after a loop rewind, so an empty read at packet 0 cannot loop
    // forever.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        irr::u32 bytes = 0;
        const irr::u32 packets = ReadPackets(m_currentPacket, m_packetsToRead, bytes);
        if (packets > 0)
        {
            const bool stereo = m_dataFormat.channelsPerFrame == 2;
            // 8-bit data uses the 8-bit formats and any other depth uses 16-bit; any channel count
            // other than 2 is sent as mono.
            const ALenum format = m_dataFormat.bitsPerChannel == 8 ? (stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8)
                                                                   : (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
            alBufferData(buffer, format, m_readBuffer.data(), static_cast<ALsizei>(bytes),
                         static_cast<ALsizei>(m_dataFormat.sampleRate));
            alSourceQueueBuffers(m_source, 1, &buffer);
            m_currentPacket += packets;
            return;
        }
        // A file without a single packet cannot loop: it stops like any other end.
        if (!m_loop || m_currentPacket == 0)
            break;
        std::printf("Callback loop!\n");
        m_currentPacket = 0;
    }
    std::printf("Callback stop!\n");
    // A buffer with no data is parked for the next StartQueue. Once the queue has started,
    // m_stopping lets the buffers still queued play out.
    m_freeBuffers.push_back(buffer);
    if (m_queueStarted)
        m_stopping = true;
    m_running = false;
}

void CMusic::StartQueue()
{
    std::vector<ALuint> free;
    // The free list is swapped out first, because HandleOutputBuffer may park buffers back into
    // m_freeBuffers during the loop.
    free.swap(m_freeBuffers);
    for (ALuint b : free)
        HandleOutputBuffer(b);
    ALint queued = 0;
    if (m_source)
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0)
    {
        alSourcePlay(m_source);
        m_queueStarted = true;
        // If filling reached the end (m_running cleared), the queued buffers are the last ones, so
        // the source starts already winding down.
        m_stopping = !m_running;
    }
}

void CMusic::TakeBackBuffers()
{
    if (!m_source)
        return;
    // Stopping the source marks every queued buffer as processed, which is what lets them all be
    // unqueued here.
    alSourceStop(m_source);
    ALint queued = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i)
    {
        ALuint b = 0;
        alSourceUnqueueBuffers(m_source, 1, &b);
        if (b)
            m_freeBuffers.push_back(b);
    }
}

void CMusic::Play(bool loop)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    m_running = true;
    m_loop = loop;
    ALint queued = 0;
    if (m_source)
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    // A finished track restarts from packet 0, but play after Pause continues: the paused source
    // keeps its queue and its position.
    if (!m_paused && queued == 0 && AtEnd())
        m_currentPacket = 0;
    m_paused = false;
    StartQueue();
}

void CMusic::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return;
    m_running = false;
    m_paused = true;
    // Clearing m_queueStarted keeps RefillQueue away from the paused source.
    m_queueStarted = false;
    alSourcePause(m_source);
}

void CMusic::Resume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return;
    m_running = true;
    m_paused = false;
    StartQueue();
}

void CMusic::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Also while the last buffers play out after the end of the file.
    if (!m_running && !m_stopping)
        return;
    m_running = false;
    m_paused = false;
    m_currentPacket = 0;
    m_queueStarted = false;
    m_stopping = false;
    TakeBackBuffers();
}

int CMusic::GetState()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running)
        return 0;
    if (m_stopping)
        return 3;
    return m_paused ? 1 : 2;
}

void CMusic::RefillQueue()
{
    // Nothing is done before StartQueue has started the source, or after Pause or Stop.
    if (!m_queueStarted || !m_source)
        return;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint b = 0;
        alSourceUnqueueBuffers(m_source, 1, &b);
        if (!b)
            break;
        // Once the end has been reached, finished buffers are parked rather than refilled.
        if (m_stopping)
            m_freeBuffers.push_back(b);
        else
            HandleOutputBuffer(b);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING)
        return;
    // The source stopped with buffers still queued, so it ran out before the refill and is
    // restarted.
    if (queued > 0 && !m_stopping)
    {
        alSourcePlay(m_source); // ran dry before the refill: go on
    }
    else if (m_stopping || queued == 0)
    {
        // Played out: the queue stops by itself.
        TakeBackBuffers();
        // m_currentPacket stays at the end, so the next Play sees an empty queue at the end and
        // rewinds.
        m_queueStarted = false;
        m_stopping = false;
        m_running = false;
    }
}
