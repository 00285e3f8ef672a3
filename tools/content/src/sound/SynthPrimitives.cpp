/*
 * Implements the synthesiser's primitives. Sounds are built by adding tones, noise, sweeps, clicks
 * and droplets into a Mix of doubles through Mix::Add, which drops or wraps anything that runs
 * past the end. Noise comes from an Rng seeded by the sound's name and is shaped by Biquad
 * filters. TrimToEnd cuts an effect to whole blocks, then ToPcm scales the mix to a loudness and
 * peak and rounds it to 16-bit samples.
 */
#include "SynthPrimitives.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace content::synth
{

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

int Variant(const std::string& name)
{
    size_t digits = name.size();
    // Steps back over trailing digits: "birds_3" stops before the 3 and gives 3, while a name with
    // no trailing digits gives 1, as does one ending in _1.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    return digits < name.size() ? std::stoi(name.substr(digits)) : 1;
}

size_t Frames(double seconds)
{
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

size_t WholeBlocks(double seconds)
{
    // Blocks are 1017 frames long: 1500 frames need ceil(1500 / 1017) = 2 blocks, so 2034 frames;
    // zero or negative seconds still give one block.
    const size_t blocks = static_cast<size_t>(std::ceil(seconds * kRate / 1017.0));
    return std::max<size_t>(blocks, 1) * 1017;
}

Rng::Rng(const std::string& name)
{
    // An FNV-1a hash of the name's bytes, starting from the offset basis held in m_state, so each
    // name gets its own fixed stream.
    for (unsigned char c : name)
        m_state = (m_state ^ c) * 16777619u;
}

std::uint32_t Rng::Next()
{
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

void Mix::Add(size_t frame, double value, double pan)
{
    const size_t n = Frames();
    // A frame past the end is dropped from a plain mix; a looping mix takes it modulo the length,
    // so a tail of any length folds back onto the start.
    if (frame >= n)
    {
        if (!loops)
            return;
        frame %= n;
    }
    // In stereo the gains are cos and sin of a quarter turn times pan, scaled by root two: pan 0.5
    // gives 1 to each side, pan 0 gives 1.414 left and 0 right.
    if (channels == 1)
        s[frame] += value;
    else
    {
        // Equal power: the centre is as loud as either side.
        s[2 * frame] += value * std::cos(pan * kPi / 2) * 1.41421356;
        s[2 * frame + 1] += value * std::sin(pan * kPi / 2) * 1.41421356;
    }
}

Biquad Biquad::Make(double b0, double b1, double b2, double a0, double a1, double a2)
{
    Biquad f;
    f.m_b0 = b0 / a0;
    f.m_b1 = b1 / a0;
    f.m_b2 = b2 / a0;
    f.m_a1 = a1 / a0;
    f.m_a2 = a2 / a0;
    return f;
}

Biquad Biquad::LowPass(double hz, double q)
{
    // The frequency is held to 0.45 of the rate, below the Nyquist limit; w is the angle per frame
    // and alpha sets the width from q.
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q)
{
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q)
{
    const double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

std::vector<double> WhiteNoise(Rng& rng, size_t count)
{
    std::vector<double> w(count);
    for (double& x : w)
        x = rng.Signed();
    return w;
}

void Filter(std::vector<double>& signal, Biquad filter, bool circular)
{
    // The filter is taken by value, so the caller's state is untouched; a circular pass runs the
    // whole signal once to fill the state with its end before the real pass.
    if (circular)
        for (double x : signal)
            filter.Run(x);
    for (double& x : signal)
        x = filter.Run(x);
}

std::vector<double> ShapedNoise(Rng& rng, size_t count, const std::vector<Biquad>& filters, bool circular)
{
    std::vector<double> w = WhiteNoise(rng, count);
    for (const Biquad& f : filters)
        Filter(w, f, circular);
    double sum = 0;
    for (double x : w)
        sum += x * x;
    // Dividing by the RMS after filtering cancels the filters' own gain; an empty or silent result
    // is left unscaled rather than divided by zero.
    const double rms = std::sqrt(sum / std::max<size_t>(count, 1));
    for (double& x : w)
        x /= rms > 0 ? rms : 1;
    return w;
}

double Envelope(double t, double length, double attack, double decay, double release)
{
    if (t < 0 || t >= length)
        return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    const double fall = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return rise * fall * std::exp(-decay * t);
}

void AddTone(Mix& mix, double startSeconds, double seconds, const Tone& tone)
{
    const size_t start = Frames(startSeconds);
    const size_t count = Frames(seconds);
    // The glide is exponential: the frequency is multiplied by the same ratio every frame.
    const double ratio = std::pow(tone.f1 / tone.f0, 1.0 / std::max<size_t>(count, 1));
    const double fade = std::exp(-tone.decay / kRate);
    double f = tone.f0, phase = 0, decay = 1;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double env = decay * Envelope(t, seconds - 1 / kRate, tone.attack, 0, tone.release);
        // The harmonics by the recurrence sin((h + 1)p) = 2 cos(p) sin(hp) - sin((h - 1)p). Those
        // near the band's edge fade out as a glide takes them there, rather than stop at once.
        const double c = std::cos(phase);
        double v = 0, previous = 0, current = std::sin(phase);
        for (size_t h = 0; h < tone.harmonics.size() && f * (h + 1) < kRate * 0.45; ++h)
        {
            // A harmonic between 0.40 and 0.45 of the rate is scaled down linearly: one at 0.42
            // gets 0.03 / 0.05 = 0.6.
            v += tone.harmonics[h] * current * std::min(1.0, (kRate * 0.45 - f * (h + 1)) / (kRate * 0.05));
            const double next = 2 * c * current - previous;
            previous = current;
            current = next;
        }
        mix.Add(start + i, tone.amp * env * v, tone.pan);
        const double vibrato =
            tone.vibratoDepth > 0 ? 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoRate * t) : 1;
        phase += 2 * kPi * f * vibrato / kRate;
        if (phase > 2 * kPi)
            phase -= 2 * kPi;
        f *= ratio;
        decay *= fade;
    }
}

void AddNoise(Mix& mix, Rng& rng, double startSeconds, double seconds, double amp, const std::vector<Biquad>& filters,
              double attack, double decay, double pan)
{
    const size_t start = Frames(startSeconds);
    const std::vector<double> noise = ShapedNoise(rng, Frames(seconds), filters);
    const double release = std::min(0.03, seconds / 3);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        mix.Add(start + i, amp * Envelope(t, seconds, attack, decay, release) * noise[i], pan);
    }
}

void AddSweep(Mix& mix, Rng& rng, double startSeconds, double seconds, double amp, const double hz[3], double q,
              double peakAt, double pan)
{
    const size_t start = Frames(startSeconds);
    const size_t count = Frames(seconds);
    Biquad band = Biquad::BandPass(hz[0], q);
    for (size_t i = 0; i < count; ++i)
    {
        const double x = static_cast<double>(i) / std::max<size_t>(count, 1);
        // The band moves every 32 frames; the filter keeps its state across the change.
        if (i % 32 == 0)
        {
            // The centre glides geometrically from hz[0] to hz[1] before peakAt and from hz[1] to
            // hz[2] after it, with each fraction running from 0 to 1 on its side.
            const double centre = x < peakAt ? hz[0] * std::pow(hz[1] / hz[0], x / peakAt)
                                             : hz[1] * std::pow(hz[2] / hz[1], (x - peakAt) / (1 - peakAt));
            band.Tune(Biquad::BandPass(centre, q));
        }
        // A smooth rise to the peak and fall to zero.
        const double swell =
            x < peakAt ? std::sin(kPi / 2 * x / peakAt) : std::cos(kPi / 2 * (x - peakAt) / (1 - peakAt));
        // The swell is squared for a gentler start and end, and the factor 3 lifts the narrow band
        // of noise.
        mix.Add(start + i, amp * swell * swell * band.Run(rng.Signed()) * 3, pan);
    }
}

void AddClick(Mix& mix, double startSeconds, double amp, double ringHz, double ringDecay, double pan)
{
    const size_t start = Frames(startSeconds);
    // At 7 / ringDecay seconds the ring has fallen to e^-7, under a thousandth, so the click stops
    // there or at 0.25 s: a ringDecay of 100 gives 0.07 s.
    const size_t count = Frames(std::min(0.25, 7.0 / ringDecay));
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double env = Envelope(t, static_cast<double>(count) / kRate, 0.0003, ringDecay, 0.002);
        mix.Add(start + i, amp * env * std::sin(2 * kPi * ringHz * t), pan);
    }
}

void AddDroplet(Mix& mix, double startSeconds, double hz, double amp, double seconds, double pan)
{
    Tone drop;
    drop.f0 = hz;
    drop.f1 = hz * 2.2;
    drop.amp = amp;
    drop.attack = 0.002;
    // The decay falls to e^-4.5, about 1 %, by the end, the release covers the last quarter, and
    // the pitch climbs to 2.2 times its start.
    drop.decay = 4.5 / seconds;
    drop.release = seconds / 4;
    drop.pan = pan;
    AddTone(mix, startSeconds, seconds, drop);
}

std::vector<short> ToPcm(const Mix& mix, double rmsDb, double peak)
{
    double largest = 0, sum = 0;
    for (double x : mix.s)
    {
        largest = std::max(largest, std::fabs(x));
        sum += x * x;
    }
    const double rms = std::sqrt(sum / std::max<size_t>(mix.s.size(), 1));
    // The gain is the smaller of the one meeting the RMS target and the one putting the largest
    // sample at peak: -18 dB is 0.126, so RMS 0.5 and largest 2 give min(0.252, 0.45). A silent
    // mix gets zero.
    const double gain = largest > 0 ? std::min(std::pow(10.0, rmsDb / 20) / rms, peak / largest) * 32767 : 0;
    std::vector<short> out(mix.s.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<short>(std::lround(mix.s[i] * gain));
    return out;
}

void TrimToEnd(Mix& mix)
{
    size_t last = mix.Frames();
    while (last > 0 && std::fabs(mix.s[(last - 1) * mix.channels]) < 1e-9)
        --last;
    // Only the first channel is checked for sound. One frame past the last sound is kept and then
    // rounded up to blocks, so a last sound in frame 1499 gives 1501 frames and thus 2034.
    mix.s.resize(WholeBlocks(static_cast<double>(last + 1) / kRate) * mix.channels, 0.0);
}

} // namespace content::synth
