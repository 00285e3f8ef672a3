// The synthesiser's building blocks: seeded randomness, a mix buffer that can wrap around for
// loops, filters, envelopes, tones, noise bursts and clicks. Every sound of the pack is made from
// these.
#pragma once

#include "content/sound/SoundSynth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::synth
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundRate;

bool StartsWith(const std::string& text, const char* prefix);
bool EndsWith(const std::string& text, const char* suffix);
//! The number a name ends in ("birds_3" gives 3); 1 when it ends in none.
int Variant(const std::string& name);

//! Frames in `seconds`, rounded down.
size_t Frames(double seconds);
//! The frame count of whole ADPCM blocks that holds at least `seconds`.
size_t WholeBlocks(double seconds);

// Fixed seeds from the names: the same sounds on every run.
class Rng
{
public:
    explicit Rng(const std::string& name);
    std::uint32_t Next();
    //! In [0, 1).
    double Unit() { return (Next() >> 8) / 16777216.0; }
    //! In [low, high).
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    //! In [-1, 1).
    double Signed() { return Unit() * 2 - 1; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t m_state = 2166136261u;
};

// A mix in progress: interleaved frames of doubles. A looping mix wraps whatever runs past its end
// round to its start, so that tails carry over the seam.
struct Mix
{
    Mix(int channelCount, size_t frameCount, bool wraps = false)
        : channels(channelCount), loops(wraps), s(frameCount * channelCount, 0.0)
    {
    }
    size_t Frames() const { return s.size() / channels; }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
    //! pan 0 is left, 1 right; mono ignores it.
    void Add(size_t frame, double value, double pan = 0.5);

    int channels;
    bool loops;
    std::vector<double> s;
};

// A second-order filter in the usual biquad forms.
class Biquad
{
public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    //! Unit gain at the centre.
    static Biquad BandPass(double hz, double q);
    //! Takes another filter's coefficients and keeps its own state, for filters that move.
    void Tune(const Biquad& other)
    {
        m_b0 = other.m_b0;
        m_b1 = other.m_b1;
        m_b2 = other.m_b2;
        m_a1 = other.m_a1;
        m_a2 = other.m_a2;
    }
    double Run(double x)
    {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    static Biquad Make(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

//! White noise in [-1, 1).
std::vector<double> WhiteNoise(Rng& rng, size_t count);
//! Filters in place. A circular run goes through the signal once first, so that a loop's end
//! flows into its start.
void Filter(std::vector<double>& signal, Biquad filter, bool circular = false);
//! Noise of unit RMS through the filters, one after the other.
std::vector<double> ShapedNoise(Rng& rng, size_t count, const std::vector<Biquad>& filters, bool circular = false);

//! Linear attack, exponential decay (per second) and a linear release that reaches zero at
//! `length`, so that nothing ends in a step.
double Envelope(double t, double length, double attack, double decay, double release);

// A note: a glide from f0 to f1 with harmonics, vibrato and an envelope.
struct Tone
{
    double f0 = 440, f1 = 440;
    double amp = 1;
    double attack = 0.005, release = 0.02, decay = 0;
    std::vector<double> harmonics{1.0};
    double vibratoDepth = 0, vibratoRate = 0;
    double pan = 0.5;
};
void AddTone(Mix& mix, double startSeconds, double seconds, const Tone& tone);

//! Filtered noise under an envelope.
void AddNoise(Mix& mix, Rng& rng, double startSeconds, double seconds, double amp, const std::vector<Biquad>& filters,
              double attack, double decay, double pan = 0.5);

//! A rushing noise whose band centre follows `hz` (start, middle, end) under a swell that peaks
//! at `peakAt` of its length: a whoosh, the wind, a wave.
void AddSweep(Mix& mix, Rng& rng, double startSeconds, double seconds, double amp, const double hz[3], double q,
              double peakAt, double pan = 0.5);

//! A sharp tick: a few milliseconds of a decaying resonance, as of plastic or metal struck.
void AddClick(Mix& mix, double startSeconds, double amp, double ringHz, double ringDecay, double pan = 0.5);

//! A drop or bubble in water: a sine whose pitch rises as it dies away.
void AddDroplet(Mix& mix, double startSeconds, double hz, double amp, double seconds, double pan = 0.5);

//! Interleaved 16-bit samples, the mix scaled to an RMS level of `rmsDb` (dB of full scale) unless
//! that would lift its peak over `peak` of full scale.
std::vector<short> ToPcm(const Mix& mix, double rmsDb, double peak);

//! Cuts an effect's mix to whole blocks after its last sound.
void TrimToEnd(Mix& mix);

} // namespace content::synth
