// One track of the user's music decoded for streaming: libsndfile reads the file (WAV, FLAC, Ogg
// Vorbis, Opus, MP3 …) in small pieces, which come out as interleaved 16-bit stereo at the
// mixer's rate. Mono is played on both sides, the first two channels of a wider file are kept, and
// other rates are resampled by linear interpolation, so the mixer plays the samples unchanged.
//
// The file is outside data: libsndfile checks it, and a file it cannot read fails to open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sf_private_tag;

namespace host
{

class MusicStream
{
public:
    MusicStream() = default;
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    //! Whether this libsndfile decodes the format the file's extension names (.wav .aif .aiff .caf
    //! .flac .ogg .oga .opus .mp3, any case).
    static bool decodes(const std::string& path);
    //! Whether the file has such an extension, opens and gives its first frame: the music library
    //! lists only such files. Reads the header and the first piece, no more.
    static bool plays(const std::string& path);

    //! Opens path for output at outputRate frames a second. False (with *error) when libsndfile
    //! cannot decode it or its format makes no sense.
    bool open(const std::string& path, int outputRate, std::string* error);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    //! Up to maxFrames stereo frames into out (2 × maxFrames samples); 0 at the end of the track.
    size_t read(short* out, size_t maxFrames);

private:
    // Refills m_input with the next piece of the file; false at its end.
    bool decodeMore();

    sf_private_tag* m_file = nullptr;
    int m_channels = 0;
    int64_t m_inputRate = 0;
    int64_t m_outputRate = 0;
    std::vector<short> m_raw;   // a piece as the file has it
    std::vector<short> m_input; // stereo frames decoded and not yet passed
    size_t m_inputStart = 0;    // the first frame of m_input still needed
    int64_t m_fraction = 0;     // the output position between two input frames, in 1/outputRate
    bool m_ended = false;
};

} // namespace host
