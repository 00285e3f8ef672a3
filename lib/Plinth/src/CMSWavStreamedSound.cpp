/*
 * Opens a WAVE file for streaming, reads its RIFF and format headers, makes an MS ADPCM decoder
 * for it and then creates the stream's buffers. Each failure prints a message and returns with no
 * decoder set. A file that opens but fails the header read or the decoder's check is also reported
 * as damaged.
 */
#include "CMSWavStreamedSound.h"

#include "OsServices.h"
#include "msadpcm/CSoundDecoderMSADPCM.h"

CMSWavStreamedSound::CMSWavStreamedSound(const char* name) : CStreamedSound(name), m_riffHeader(), m_formatHeader()
{
    m_file = name ? std::fopen(name, "rb") : nullptr;
    if (!m_file)
    {
        std::printf("Cannot open sound file %s\n", name ? name : "(null)");
        return;
    }
    CSoundDecoderMSADPCM* decoder = nullptr;
    if (WaveHeaders::ReadRiffHeader(m_file, m_riffHeader) && WaveHeaders::ReadFormatHeader(m_file, m_formatHeader))
        decoder = new CSoundDecoderMSADPCM(m_file, m_riffHeader, m_formatHeader);
    if (!decoder || !decoder->IsValid())
    {
        std::printf("Not an IMA ADPCM WAVE file: %s\n", name);
        delete decoder;
        irr::os::DamagedFile::report(name, "is damaged (not an IMA ADPCM WAVE file)");
        return;
    }
    // Without an OpenAL source, the decoder that was just made is deleted and no buffers are made.
    if (!m_source)
    {
        std::printf("No OpenAL source for %s\n", name);
        delete decoder;
        return;
    }
    // The decoder is kept only after every check passes, and it is set before CreateBuffers runs.
    m_decoder = decoder;
    CreateBuffers();
}

CMSWavStreamedSound::~CMSWavStreamedSound() {}
