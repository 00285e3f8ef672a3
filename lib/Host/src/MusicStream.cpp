/*
 * Decodes an audio file with libsndfile and streams it out as interleaved 16-bit stereo at a rate
 * the caller picks. open checks the file's channel count and rate, decodeMore pulls fixed pieces
 * of frames into a stereo buffer, and read resamples that buffer by linear interpolation, calling
 * decodeMore whenever it runs short. decodes judges a path by its extension alone, while plays
 * also opens the file and reads one frame. close resets the decoding position, so the same object
 * can be reopened.
 */
#include "host/MusicStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host
{

namespace
{
// Frames pulled from the file per decodeMore call; m_raw holds this many frames of every channel.
constexpr sf_count_t kStreamPieceFrames = 4096;
constexpr int kMaxChannels = 64;
// open refuses either rate above this or below 1; the lower bound keeps read from dividing by a
// zero m_outputRate.
constexpr int kMaxRate = 768000;

// Whether libsndfile lists the format (a major format, or a subtype when major is false).
bool sndfileHasFormat(int format, bool major)
{
    int count = 0;
    sf_command(nullptr, major ? SFC_GET_FORMAT_MAJOR_COUNT : SFC_GET_FORMAT_SUBTYPE_COUNT, &count, sizeof count);
    for (int i = 0; i < count; ++i)
    {
        SF_FORMAT_INFO info{};
        info.format = i;
        if (sf_command(nullptr, major ? SFC_GET_FORMAT_MAJOR : SFC_GET_FORMAT_SUBTYPE, &info, sizeof info) == 0 &&
            info.format == format)
            return true;
    }
    return false;
}
} // namespace

bool MusicStream::decodes(const std::string& path)
{
    // The extensions of the formats this libsndfile reads, found once: the container and, where
    // the container holds several codecs, the codec its files carry.
    static const std::vector<std::string> decodable = []
    {
        struct Kind
        {
            const char* extension;
            int major;
            int subtype; // 0: any
        };
        const Kind kinds[] = {
            {".wav", SF_FORMAT_WAV, 0},
            {".aif", SF_FORMAT_AIFF, 0},
            {".aiff", SF_FORMAT_AIFF, 0},
            {".caf", SF_FORMAT_CAF, 0},
            {".flac", SF_FORMAT_FLAC, 0},
            {".ogg", SF_FORMAT_OGG, SF_FORMAT_VORBIS},
            {".oga", SF_FORMAT_OGG, SF_FORMAT_VORBIS},
            {".opus", SF_FORMAT_OGG, SF_FORMAT_OPUS},
            {".mp3", SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III},
        };
        std::vector<std::string> found;
        for (const Kind& kind : kinds)
            if (sndfileHasFormat(kind.major, true) && (kind.subtype == 0 || sndfileHasFormat(kind.subtype, false)))
                found.push_back(kind.extension);
        return found;
    }();
    // Lower-cased so "Song.MP3" matches ".mp3"; a path with no extension gives an empty string,
    // which matches nothing.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(decodable.begin(), decodable.end(), extension) != decodable.end();
}

bool MusicStream::plays(const std::string& path)
{
    if (!decodes(path))
        return false;
    MusicStream stream;
    short frame[2];
    // Reading one frame shows that the file really decodes, not just that its extension is listed.
    return stream.open(path, 44100, nullptr) && stream.read(frame, 1) == 1;
}

MusicStream::~MusicStream()
{
    close();
}

bool MusicStream::open(const std::string& path, int outputRate, std::string* error)
{
    // Closing first drops any previous file together with its buffered frames and position.
    close();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        if (error)
            *error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxRate ||
        outputRate < 1 || outputRate > kMaxRate)
    {
        sf_close(file);
        if (error)
            *error = "unsupported channel count or sample rate";
        return false;
    }
    m_file = file;
    m_channels = info.channels;
    m_inputRate = info.samplerate;
    m_outputRate = outputRate;
    // Sized for one piece of every channel; close leaves it as it is, and each open resizes it for
    // the new channel count.
    m_raw.resize(static_cast<size_t>(kStreamPieceFrames) * static_cast<size_t>(m_channels));
    return true;
}

void MusicStream::close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    m_input.clear();
    m_inputStart = 0;
    m_fraction = 0;
    m_ended = false;
}

bool MusicStream::decodeMore()
{
    if (!m_file || m_ended)
        return false;
    const sf_count_t frames = sf_readf_short(m_file, m_raw.data(), kStreamPieceFrames);
    if (frames <= 0)
    {
        m_ended = true;
        return false;
    }
    // Frames already passed go; the last one stays for the interpolation.
    const size_t passed = std::min(m_inputStart, m_input.size() / 2);
    m_input.erase(m_input.begin(), m_input.begin() + static_cast<std::ptrdiff_t>(2 * passed));
    // m_inputStart can pass the end of the buffer when input runs faster than output. Then every
    // buffered frame goes and the rest of the step carries into the new piece: 4097 with 4096
    // buffered frames leaves m_inputStart at 1.
    m_inputStart -= passed;
    // Only the first two channels are kept, and a mono frame is copied into both.
    for (sf_count_t f = 0; f < frames; ++f)
    {
        const short* frame = &m_raw[static_cast<size_t>(f) * static_cast<size_t>(m_channels)];
        m_input.push_back(frame[0]);
        m_input.push_back(m_channels > 1 ? frame[1] : frame[0]);
    }
    return true;
}

size_t MusicStream::read(short* out, size_t maxFrames)
{
    size_t written = 0;
    while (written < maxFrames)
    {
        // The output frame lies between input frames i and i + 1, m_fraction / outputRate past i.
        const size_t i = m_inputStart;
        // Frame i is not buffered yet, so this decodes more and retries, or stops short at the end
        // of the file.
        if (i >= m_input.size() / 2)
        {
            if (!decodeMore())
                break;
            continue;
        }
        const bool between = m_fraction != 0;
        // Interpolating also needs frame i + 1; if that frame is not buffered, decode and retry
        // before choosing j.
        if (between && i + 1 >= m_input.size() / 2 && decodeMore())
            continue;
        // Past the file's last frame nothing is interpolated: the last frame holds.
        const size_t j = between && i + 1 < m_input.size() / 2 ? i + 1 : i;
        for (size_t c = 0; c < 2; ++c)
        {
            const int64_t a = m_input[2 * i + c];
            const int64_t b = m_input[2 * j + c];
            out[2 * written + c] = static_cast<short>(a + (b - a) * m_fraction / m_outputRate);
        }
        ++written;
        // Each output frame steps inputRate / outputRate input frames. From 22050 to 44100,
        // m_fraction goes 0, then 22050, then 44100, which advances one frame and wraps to 0, so
        // every second output frame lies halfway between two input frames.
        m_fraction += m_inputRate;
        m_inputStart += static_cast<size_t>(m_fraction / m_outputRate);
        m_fraction %= m_outputRate;
    }
    return written;
}

} // namespace host
