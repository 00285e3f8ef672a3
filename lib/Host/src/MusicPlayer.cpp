#include "host/MusicPlayer.h"

#include "host/MusicLibrary.h"
#include "host/MusicStream.h"
#include "ServiceSupport.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace host
{

namespace
{
const char* const kPlayerService = "music player";

// Eight buffers of 4096 frames: about 0.74 s queued at 44.1 kHz, refilled by the refill thread
// every 10 ms and by every frame; enough for an output that mixes its late periods in a burst.
constexpr int kBuffers = 8;
constexpr size_t kPieceFrames = 4096;
constexpr std::chrono::milliseconds kRefillPeriod{10};
} // namespace

struct MusicPlayer::Output
{
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffers[kBuffers] = {};
    std::vector<ALuint> idle;     // buffers not queued on the source
    std::deque<size_t> heldItems; // the queue item of each buffer queued on the source, in order
    size_t decoding = 0;          // the queue item the stream reads
    int rate = 44100;
    MusicStream stream;
    std::vector<short> piece = std::vector<short>(2 * kPieceFrames);
    bool restart = true;     // the current item starts again from its beginning at the next update
    bool queueEnded = false; // the last item is decoded to its end: the player stops once it is heard
    bool sounding = false;   // the source was started and not stopped since: running dry is an underrun
};

MusicPlayer::MusicPlayer() : m_output(new Output()) {}

MusicPlayer::~MusicPlayer()
{
    releaseAudio();
}

MusicPlayer& MusicPlayer::device()
{
    static MusicPlayer player;
    return player;
}

MusicPlayer& MusicPlayer::application()
{
    static MusicPlayer player;
    return player;
}

void MusicPlayer::releaseAllAudio()
{
    device().releaseAudio();
    application().releaseAudio();
}

void MusicPlayer::setRepeatAll(bool repeatAll)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_repeatAll = repeatAll;
}

bool MusicPlayer::repeatAll() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_repeatAll;
}

void MusicPlayer::setQueue(const std::vector<uint64_t>& trackIds)
{
    // The files are found here, on the caller's thread: the library is not for the refill thread.
    // One pass over the library (up to 100000 tracks) whatever the queue's length; an id the
    // library lacks keeps an empty file.
    const MusicLibrary& library = MusicLibrary::device();
    std::unordered_map<uint64_t, const MusicTrack*> trackOf;
    for (uint64_t id : trackIds)
        trackOf.emplace(id, nullptr);
    for (const MusicTrack& track : library.tracks())
    {
        auto wanted = trackOf.find(track.id);
        if (wanted != trackOf.end() && !wanted->second)
            wanted->second = &track;
    }
    std::vector<std::string> files;
    files.reserve(trackIds.size());
    for (uint64_t id : trackIds)
    {
        const MusicTrack* track = trackOf[id];
        files.push_back(track ? track->file : std::string());
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue = trackIds;
    m_files = std::move(files);
    m_current = 0;
    m_output->restart = true;
    if (m_queue.empty())
        m_state = PlaybackState::Stopped;
}

std::vector<uint64_t> MusicPlayer::queue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queue;
}

void MusicPlayer::play()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return;
    // From a pause the sound goes on where it was; otherwise the current item starts over.
    if (m_state != PlaybackState::Paused && m_state != PlaybackState::Playing)
        m_output->restart = true;
    m_state = PlaybackState::Playing;
}

void MusicPlayer::pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != PlaybackState::Stopped)
        m_state = PlaybackState::Paused;
}

void MusicPlayer::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = PlaybackState::Stopped;
}

bool MusicPlayer::nextIndex(size_t from, size_t& next) const
{
    if (from + 1 < m_queue.size())
        next = from + 1;
    else if (m_repeatAll)
        next = 0;
    else
        return false;
    return true;
}

void MusicPlayer::skip(Skip skip)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return;
    m_output->restart = true;
    const size_t last = m_queue.size() - 1;
    switch (skip)
    {
    case Skip::Next:
        if (!nextIndex(m_current, m_current))
        {
            m_current = 0;
            m_state = PlaybackState::Stopped;
        }
        break;
    case Skip::Previous:
        if (m_current > 0)
            --m_current;
        else if (m_repeatAll)
            m_current = last;
        break;
    case Skip::Beginning:
        break;
    }
}

PlaybackState MusicPlayer::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

size_t MusicPlayer::currentIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

bool MusicPlayer::nowPlaying(uint64_t& trackId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == PlaybackState::Stopped || m_current >= m_queue.size())
        return false;
    trackId = m_queue[m_current];
    return true;
}

void MusicPlayer::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_files.clear();
    m_current = 0;
    m_state = PlaybackState::Stopped;
    m_repeatAll = false;
    m_output->restart = true;
}

void MusicPlayer::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f; // NaN is silence too
}

float MusicPlayer::volume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

std::string MusicPlayer::fileOf(size_t item) const
{
    return item < m_files.size() ? m_files[item] : std::string();
}

MusicPlayer::Opened MusicPlayer::openDecoding()
{
    Output& out = *m_output;
    out.stream.close();
    // Each item is tried at most once: a queue of files that cannot be decoded ends.
    for (size_t tried = 0; tried < m_queue.size(); ++tried)
    {
        const std::string file = fileOf(out.decoding);
        if (file.empty())
            return Opened::NoFile;
        std::string why;
        if (out.stream.open(file, out.rate, &why))
            return Opened::Yes;
        serviceFailure(kPlayerService, nullptr, "skipping " + file + ": " + why);
        if (!nextIndex(out.decoding, out.decoding))
            break;
    }
    return Opened::QueueEnded;
}

void MusicPlayer::stopSound()
{
    Output& out = *m_output;
    out.stream.close();
    out.queueEnded = false;
    out.sounding = false;
    if (!out.source)
        return;
    alSourceStop(out.source);
    alSourcei(out.source, AL_BUFFER, 0);
    out.heldItems.clear();
    out.idle.assign(out.buffers, out.buffers + kBuffers);
}

void MusicPlayer::setUpSource()
{
    const ALuint source = m_output->source;
    // Heard as it is: no position, and stereo straight to the speakers.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_GAIN, m_volume);
}

// Fills every idle buffer from the stream and queues it. A buffer holds one item's sound: the
// item after it starts in the next buffer, without a gap, and becomes the current item once its
// first buffer plays.
void MusicPlayer::feed()
{
    Output& out = *m_output;
    ALint processed = 0;
    alGetSourcei(out.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(out.source, 1, &buffer);
        out.idle.push_back(buffer);
        if (!out.heldItems.empty())
            out.heldItems.pop_front();
    }
    size_t emptyItems = 0; // items in a row that gave no frame
    while (!out.idle.empty() && out.stream.isOpen())
    {
        const size_t filled = out.stream.read(out.piece.data(), kPieceFrames);
        if (filled > 0)
        {
            emptyItems = 0;
            const ALuint buffer = out.idle.back();
            out.idle.pop_back();
            alBufferData(buffer, AL_FORMAT_STEREO16, out.piece.data(), static_cast<ALsizei>(filled * 4), out.rate);
            alSourceQueueBuffers(out.source, 1, &buffer);
            out.heldItems.push_back(out.decoding);
        }
        if (filled == kPieceFrames)
            continue;
        // The end of the item: on to the next one, unless the queue ends here.
        if (!nextIndex(out.decoding, out.decoding) || ++emptyItems > m_queue.size())
        {
            out.stream.close();
            out.queueEnded = true;
            break;
        }
        out.queueEnded = openDecoding() == Opened::QueueEnded;
    }
    if (!out.heldItems.empty())
        m_current = out.heldItems.front();
}

void MusicPlayer::update()
{
    bool keepFed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        service();
        keepFed = m_output->source && m_state != PlaybackState::Stopped;
    }
    if (keepFed)
        m_refill.start(m_mutex, kRefillPeriod, [this] { service(); });
    else
        m_refill.stop();
}

void MusicPlayer::waitForRefill()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_refill.waitForPass(lock);
}

unsigned MusicPlayer::underruns() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_underruns;
}

void MusicPlayer::service()
{
    Output& out = *m_output;
    ALCcontext* context = alcGetCurrentContext();
    if (!context || (out.context && out.context != context))
        return;
    const bool playing = m_state == PlaybackState::Playing;
    if (!out.source)
    {
        if (!playing)
            return;
        alGetError();
        alGenSources(1, &out.source);
        alGenBuffers(kBuffers, out.buffers);
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteBuffers(kBuffers, out.buffers); // the names of a failed call are 0 and ignored
            if (out.source)
                alDeleteSources(1, &out.source);
            out.source = 0;
            return;
        }
        out.context = context;
        out.idle.assign(out.buffers, out.buffers + kBuffers);
        ALCint rate = 0;
        alcGetIntegerv(alcGetContextsDevice(context), ALC_FREQUENCY, 1, &rate);
        out.rate = rate > 0 ? rate : 44100;
        setUpSource();
        out.restart = true;
    }
    alSourcef(out.source, AL_GAIN, m_volume);
    if (m_state == PlaybackState::Paused && !out.restart)
    {
        alSourcePause(out.source);
        return;
    }
    if (!playing || out.restart)
        stopSound();
    if (!playing)
        return;
    if (out.restart)
    {
        out.restart = false;
        out.decoding = m_current;
        const Opened opened = openDecoding();
        if (opened == Opened::QueueEnded)
        {
            m_current = 0;
            m_state = PlaybackState::Stopped;
        }
        if (opened != Opened::Yes)
            return;
        m_current = out.decoding; // past the items skipped
    }
    feed();
    ALint sourceState = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(out.source, AL_SOURCE_STATE, &sourceState);
    alGetSourcei(out.source, AL_BUFFERS_QUEUED, &queued);
    if (sourceState != AL_PLAYING && queued > 0)
    {
        // The start, after a pause, or after running dry.
        if (sourceState == AL_STOPPED && out.sounding)
            ++m_underruns;
        alSourcePlay(out.source);
        out.sounding = true;
    }
    else if (sourceState != AL_PLAYING && out.queueEnded)
    {
        // All of the last item heard: the queue ends as a skip past its last item does.
        out.queueEnded = false;
        m_current = 0;
        m_state = PlaybackState::Stopped;
    }
}

void MusicPlayer::releaseAudio()
{
    m_refill.stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    Output& out = *m_output;
    out.stream.close();
    if (out.source && alcGetCurrentContext() == out.context)
    {
        alSourceStop(out.source);
        alSourcei(out.source, AL_BUFFER, 0);
        alDeleteSources(1, &out.source);
        alDeleteBuffers(kBuffers, out.buffers);
    }
    out.source = 0;
    out.context = nullptr;
    out.idle.clear();
    out.heldItems.clear();
    out.restart = true;
    out.queueEnded = false;
    out.sounding = false;
}

} // namespace host
