// A decoder of a sound file into interleaved signed 16-bit PCM, read a piece at a time.
#pragma once

class ISoundDecoder
{
public:
    virtual ~ISoundDecoder() {}

    //! Decodes up to `samples` frames into `out`; returns the frames written. With `loop`, the
    //! decoder goes back to the start once the data has been read.
    virtual int Decode(short* out, int samples, bool loop) = 0;

    //! Goes back to a frame of the data.
    virtual void GoTo(int sample) = 0;

    //! The frame count to ask for per Decode, given the count wanted.
    virtual int GetNumSamplesPerDecode(int wanted) { return wanted; }

    virtual int GetSamplingRate() const { return -1; }
    virtual int GetChannel() const { return -1; }
    virtual int GetPCMSize() const { return -1; }
    virtual int GetNbEffectiveSamples() const { return -1; }
    virtual int GetTotalSamples() const { return -1; }
    virtual bool IsAtEnd() const { return false; }
};
