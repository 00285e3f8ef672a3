#include "content/sound/SoundSynth.h"

#include "PackNames.h"
#include "content/sound/AdpcmEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content
{

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectBlockAlign = 512;
constexpr int kTrackBlockAlign = 1024;
constexpr double kPeak = 0.5 * 32767;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Fixed seeds from the names: the same sounds on every run.
class Rng
{
public:
    explicit Rng(const std::string& name)
    {
        for (unsigned char c : name)
            m_state = (m_state ^ c) * 16777619u;
    }
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    //! In [0, 1).
    double Unit() { return (Next() >> 8) / 16777216.0; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t m_state = 2166136261u;
};

// A mix in progress: interleaved frames of doubles.
struct Mix
{
    Mix(int channelCount, size_t frameCount) : channels(channelCount), s(frameCount * channelCount, 0.0) {}
    size_t Frames() const { return s.size() / channels; }
    //! pan 0 is left, 1 right; mono ignores it.
    void Add(size_t frame, double value, double pan)
    {
        if (frame >= Frames())
            return;
        if (channels == 1)
            s[frame] += value;
        else
        {
            s[2 * frame] += value * std::cos(pan * kPi / 2) * 1.41421356;
            s[2 * frame + 1] += value * std::sin(pan * kPi / 2) * 1.41421356;
        }
    }

    int channels;
    std::vector<double> s;
};

// A note: a glide from f0 to f1 with harmonics, an attack, an exponential decay and a release that
// ends it at exactly zero, so that notes never click.
struct Tone
{
    double f0 = 440, f1 = 440;
    double amp = 1;
    double attack = 0.005, release = 0.02, decay = 0;
    std::vector<double> harmonics{1.0};
    double vibratoDepth = 0, vibratoRate = 0;
    double pan = 0.5;
};

void AddTone(Mix& mix, double startSeconds, double seconds, const Tone& tone)
{
    const size_t start = static_cast<size_t>(startSeconds * kSoundRate);
    const size_t count = static_cast<size_t>(seconds * kSoundRate);
    double phase = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kSoundRate;
        const double left = seconds - t;
        double f = tone.f0 * std::pow(tone.f1 / tone.f0, t / seconds);
        f *= 1 + tone.vibratoDepth * std::sin(2 * kPi * tone.vibratoRate * t);
        const double env = std::min(1.0, t / tone.attack) * std::exp(-tone.decay * t) *
                           std::min(1.0, std::max(0.0, left - 1.0 / kSoundRate) / tone.release);
        double v = 0;
        for (size_t h = 0; h < tone.harmonics.size(); ++h)
            if (h == 0 || f * (h + 1) < 2500)
                v += tone.harmonics[h] * std::sin((h + 1) * phase);
        mix.Add(start + i, tone.amp * env * v, tone.pan);
        phase += 2 * kPi * f / kSoundRate;
    }
}

// Low-passed white noise of unit RMS. Circular noise is filtered as if it repeated, so that its end
// runs on into its start.
std::vector<double> Noise(Rng& rng, size_t count, double cutoff, bool circular)
{
    std::vector<double> w(count);
    for (double& x : w)
        x = rng.Unit() * 2 - 1;
    const double a = std::exp(-2 * kPi * cutoff / kSoundRate);
    for (int stage = 0; stage < 3; ++stage)
    {
        double y = 0;
        for (int pass = circular ? 0 : 1; pass < 2; ++pass)
            for (size_t i = 0; i < count; ++i)
            {
                y = a * y + (1 - a) * w[i];
                if (pass == 1)
                    w[i] = y;
            }
    }
    double sum = 0;
    for (double x : w)
        sum += x * x;
    const double rms = std::sqrt(sum / std::max<size_t>(count, 1));
    for (double& x : w)
        x /= rms > 0 ? rms : 1;
    return w;
}

// A burst of noise with an attack, an exponential decay and a zero end.
void AddNoiseBurst(Mix& mix, Rng& rng, double startSeconds, double seconds, double amp, double cutoff, double decay,
                   double pan = 0.5)
{
    const size_t start = static_cast<size_t>(startSeconds * kSoundRate);
    const std::vector<double> noise = Noise(rng, static_cast<size_t>(seconds * kSoundRate), cutoff, false);
    for (size_t i = 0; i < noise.size(); ++i)
    {
        const double t = static_cast<double>(i) / kSoundRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t) *
                           std::min(1.0, (noise.size() - 1 - i) / (0.02 * kSoundRate));
        mix.Add(start + i, amp * env * noise[i], pan);
    }
}

// Frequency nearest to f that makes whole cycles in `frames`, so that a loop of that length joins.
double LoopFrequency(double f, size_t frames)
{
    const double cycles = std::max(1.0, std::round(f * frames / kSoundRate));
    return cycles * kSoundRate / frames;
}

// A tone over the whole loop with harmonics and a tremolo of whole cycles.
void AddLoopTone(Mix& mix, double f, double amp, const std::vector<double>& harmonics, int tremoloCycles,
                 double tremoloDepth, double sharpness = 1)
{
    const size_t n = mix.Frames();
    const double cycles = std::round(LoopFrequency(f, n) * n / kSoundRate);
    for (size_t i = 0; i < n; ++i)
    {
        const double x = static_cast<double>(i) / n;
        double tremolo = 0.5 + 0.5 * std::sin(2 * kPi * tremoloCycles * x);
        tremolo = std::pow(tremolo, sharpness);
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2 * kPi * cycles * (h + 1) * x);
        mix.Add(i, amp * (1 - tremoloDepth + tremoloDepth * tremolo) * v, 0.5);
    }
}

size_t WholeBlocks(double seconds)
{
    const size_t blocks = static_cast<size_t>(std::ceil(seconds * kSoundRate / 1017.0));
    return std::max<size_t>(blocks, 1) * 1017;
}

// Pitch of the sound's own: neighbours in the catalogue lie a few semitones apart, and no two
// sounds within 41 places of each other share one.
double OwnPitch(double low, int index)
{
    return low * std::pow(2.0, (index * 5 % 41) / 41.0);
}

// Ambiences: noise rising and falling a whole number of times over the loop, over a hum.
void MakeAmbience(Mix& mix, Rng& rng, const std::string& name, int index)
{
    struct Style
    {
        const char* name;
        double cutoff; //!< of the noise, Hz
        int swells;    //!< rises and falls per loop
        double depth;  //!< of the swells
    };
    static const Style kStyles[] = {
        {"rain_hard", 900, 7, 0.2},   {"rain_medium", 700, 7, 0.2},    {"rain_soft", 500, 7, 0.2},
        {"ocean_storm", 600, 2, 0.8}, {"ocean_offshore", 300, 2, 0.8}, {"underwater", 150, 4, 0.4},
        {"lake_big", 250, 5, 0.6},    {"lake_medium", 320, 5, 0.6},    {"lake_small", 400, 5, 0.6}};
    Style style{"", 350, 3, 0.5};
    for (const Style& s : kStyles)
        if (name == s.name)
            style = s;
    const size_t n = mix.Frames();
    const double depth = style.depth;
    const std::vector<double> noise = Noise(rng, n, style.cutoff, true);
    for (size_t i = 0; i < n; ++i)
    {
        const double x = static_cast<double>(i) / n;
        mix.Add(i, 0.6 * (1 - depth + depth * (0.5 + 0.5 * std::sin(2 * kPi * style.swells * x))) * noise[i], 0.5);
    }
    AddLoopTone(mix, OwnPitch(90, index), 0.35, {1, 0.4, 0.2}, 2 + index % 5, 0.5);
}

// Effects that loop: the cast's whirr, the reel's ratchet, the line's strain.
void MakeToneLoop(Mix& mix, const std::string& name, int index)
{
    if (name == "reel_in")
        AddLoopTone(mix, OwnPitch(260, index), 0.8, {1, 0.5, 0.3, 0.2}, 24, 1, 6);
    else if (name == "cast_loop")
    {
        AddLoopTone(mix, OwnPitch(300, index), 0.6, {1, 0.3}, 6, 0.9, 2);
        AddLoopTone(mix, OwnPitch(300, index) * 1.5, 0.3, {1}, 3, 0.7);
    }
    else
    {
        AddLoopTone(mix, OwnPitch(180, index), 0.6, {1, 0.6, 0.4, 0.25}, 8, 0.6);
        AddLoopTone(mix, OwnPitch(180, index) * 1.06, 0.4, {1, 0.5}, 5, 0.4);
    }
}

// Birds, frogs, insects: short glides in a pattern of the sound's own.
void MakeChirps(Mix& mix, Rng& rng, const std::string& name, int index)
{
    struct Style
    {
        const char* prefix;
        double low;    //!< lowest base pitch, Hz
        double glide;  //!< end pitch over start pitch
        double length; //!< of a chirp, s
        double gap;    //!< mean pause after it, s
        int count, moreCount;
    };
    static const Style kStyles[] = {{"frog", 140, 0.8, 0.18, 0.12, 2, 3},
                                    {"eagle", 1100, 0.6, 0.45, 0.1, 2, 1},
                                    {"cicada", 900, 1.02, 0.05, 0.02, 16, 1},
                                    {"", 700, 1.4, 0.08, 0.06, 3, 4}};
    const Style* style = kStyles;
    while (!StartsWith(name, style->prefix))
        ++style;
    Tone tone;
    if (StartsWith(name, "frog"))
        tone.harmonics = {1, 0.6, 0.4, 0.3, 0.2};
    const double base = OwnPitch(style->low, index), glide = style->glide, length = style->length;
    const double gap = style->gap;
    const int count = style->count + rng.Below(style->moreCount);
    double t = 0.01;
    for (int k = 0; k < count; ++k)
    {
        const double f = base * (1 + 0.25 * rng.Unit());
        tone.f0 = f;
        tone.f1 = f * glide;
        tone.amp = 0.7 + 0.3 * rng.Unit();
        tone.vibratoDepth = 0.02;
        tone.vibratoRate = 30;
        AddTone(mix, t, length, tone);
        t += length + gap * (0.5 + rng.Unit());
    }
}

void MakeBubbles(Mix& mix, Rng& rng, int index)
{
    Tone tone;
    double t = 0.01;
    const int count = 4 + rng.Below(5);
    for (int k = 0; k < count; ++k)
    {
        tone.f0 = OwnPitch(250, index) * (1 + rng.Unit());
        tone.f1 = tone.f0 * 1.8;
        tone.decay = 20;
        AddTone(mix, t, 0.05 + 0.03 * rng.Unit(), tone);
        t += 0.04 + 0.08 * rng.Unit();
    }
}

// Splashes, thunder, the line snapping, the drag: noise bursts over a falling tone.
void MakeBurst(Mix& mix, Rng& rng, const std::string& name, int index)
{
    double seconds = 0.5, cutoff = 900, decay = 8;
    Tone thump;
    thump.f0 = OwnPitch(160, index);
    thump.f1 = thump.f0 * 0.5;
    thump.decay = 6;
    thump.harmonics = {1, 0.3};
    if (StartsWith(name, "thunder"))
    {
        seconds = 2.2;
        cutoff = 250;
        decay = 1.6;
        thump.decay = 1.5;
    }
    else if (StartsWith(name, "drag"))
    {
        seconds = 0.9;
        cutoff = 500;
        decay = 2;
        thump.f1 = thump.f0 * 1.1;
        thump.decay = 1;
        thump.harmonics = {1, 0.5, 0.33, 0.25, 0.2};
        thump.vibratoDepth = 0.05;
        thump.vibratoRate = 25;
    }
    else if (name == "line_breaks")
    {
        seconds = 0.6;
        cutoff = 1500;
        decay = 20;
        thump.f0 = OwnPitch(500, index);
        thump.f1 = thump.f0 * 0.3;
        thump.decay = 5;
    }
    else if (StartsWith(name, "cast_start"))
    {
        seconds = name == "cast_start_hard" ? 0.7 : name == "cast_start_medium" ? 0.5 : 0.35;
        cutoff = 700;
        decay = 4;
        thump.f1 = thump.f0 * 2.5;
    }
    else if (StartsWith(name, "splash_jump"))
    {
        seconds = 0.8;
        decay = 5;
    }
    AddNoiseBurst(mix, rng, 0.005, seconds, 0.7, cutoff, decay);
    AddTone(mix, 0.005, seconds, thump);
}

// Interface sounds and jingles: a few clean notes.
void MakeBlips(Mix& mix, Rng& rng, const std::string& name, int index)
{
    static const double kScale[] = {1, 9 / 8.0, 5 / 4.0, 3 / 2.0, 5 / 3.0, 2, 9 / 4.0, 5 / 2.0};
    Tone tone;
    tone.harmonics = {1, 0.25, 0.1};
    tone.decay = 6;
    int count = 2 + index % 3;
    double length = 0.09;
    bool rising = false;
    if (name == "progress_jingle" || StartsWith(name, "crowd"))
    {
        count = 6;
        length = 0.12;
        rising = true;
    }
    else if (name == "amusement_park")
    {
        count = 12;
        length = 0.16;
    }
    else if (name == "menu_denied")
    {
        count = 2;
        length = 0.12;
        tone.harmonics = {1, 0.5, 0.4, 0.3};
    }
    const double base = OwnPitch(330, index);
    double t = 0.005;
    for (int k = 0; k < count; ++k)
    {
        const int degree = rising ? k : rng.Below(8);
        tone.f0 = tone.f1 = base * kScale[degree];
        AddTone(mix, t, length, tone);
        t += length;
    }
    if (StartsWith(name, "crowd"))
        AddNoiseBurst(mix, rng, 0.005, t, 0.35, 800, 0.8);
}

// Spoken lines: syllables with a voice's harmonics, vibrato and a contour of the line's own.
void MakeVoice(Mix& mix, Rng& rng, int index)
{
    Tone tone;
    tone.harmonics = {1, 0.8, 0.55, 0.35, 0.25, 0.15};
    tone.vibratoDepth = 0.015;
    tone.vibratoRate = 5.5;
    tone.attack = 0.02;
    tone.release = 0.04;
    const double base = OwnPitch(130, index);
    const int count = 2 + rng.Below(4);
    double t = 0.01;
    for (int k = 0; k < count; ++k)
    {
        tone.f0 = base * (0.9 + 0.4 * rng.Unit());
        tone.f1 = tone.f0 * (0.85 + 0.3 * rng.Unit());
        const double length = 0.12 + 0.12 * rng.Unit();
        AddTone(mix, t, length, tone);
        t += length + 0.03;
    }
}

// A track: sixteen beats of melody over a bass line, in the style its name gives, looping cleanly
// because every note starts and ends within the loop.
void MakeTrack(Mix& mix, Rng& rng, const std::string& name, int index)
{
    static const double kPentatonic[] = {1, 9 / 8.0, 5 / 4.0, 3 / 2.0, 5 / 3.0, 2, 9 / 4.0, 5 / 2.0, 3, 10 / 3.0};
    const bool action = EndsWith(name, "_action");
    const bool rock = StartsWith(name, "rock");
    const bool ambient = StartsWith(name, "ambient");
    const double beat = static_cast<double>(mix.Frames()) / kSoundRate / 16;
    const double root = 55 * std::pow(2.0, index / 34.0);
    const int steps = action ? 2 : 1; // notes per beat

    Tone lead;
    lead.pan = 0.3;
    if (ambient)
    {
        lead.attack = lead.release = beat * 0.3;
        lead.harmonics = {1, 0.3, 0.1};
    }
    else
    {
        lead.decay = rock ? 2 : 5;
        lead.harmonics =
            rock ? std::vector<double>{1, 0.7, 0.5, 0.35, 0.25, 0.18} : std::vector<double>{1, 0.5, 0.3, 0.2};
    }
    int degree = rng.Below(5);
    for (int k = 0; k < 16 * steps; ++k)
    {
        degree = std::min(9, std::max(0, degree + rng.Below(5) - 2));
        if (!ambient && rng.Below(6) == 0)
            continue; // a rest
        lead.f0 = lead.f1 = root * 2 * kPentatonic[degree];
        lead.amp = 0.5;
        AddTone(mix, k * beat / steps, beat / steps * (ambient ? 0.98 : 0.9), lead);
    }

    Tone bass;
    bass.pan = 0.7;
    bass.harmonics = {1, 0.5, 0.25};
    bass.decay = ambient ? 0.3 : 1.5;
    bass.attack = ambient ? beat : 0.01;
    bass.release = ambient ? beat : 0.05;
    static const double kChords[] = {1, 4 / 3.0, 3 / 2.0, 1};
    for (int bar = 0; bar < 4; ++bar)
    {
        bass.f0 = bass.f1 = root * kChords[(bar + index) % 4];
        bass.amp = 0.5;
        AddTone(mix, bar * 4 * beat, 4 * beat * 0.97, bass);
    }

    if (rock || action)
        for (int k = 0; k < 16; ++k)
        {
            if (k % 2 == 0)
            {
                Tone kick;
                kick.f0 = 110;
                kick.f1 = 45;
                kick.decay = 12;
                kick.amp = 0.6;
                AddTone(mix, k * beat, beat * 0.8, kick);
            }
            else
                AddNoiseBurst(mix, rng, k * beat, beat * 0.5, 0.25, 800, 14);
        }
}

std::vector<short> ToPcm(const Mix& mix)
{
    double peak = 0;
    for (double x : mix.s)
        peak = std::max(peak, std::fabs(x));
    const double gain = peak > 0 ? kPeak / peak : 0;
    std::vector<short> out(mix.s.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<short>(std::lround(mix.s[i] * gain));
    return out;
}

bool IsToneLoop(const std::string& name)
{
    return name == "cast_loop" || name == "reel_in" || name == "interface_tension";
}

bool IsLoopingEffect(const std::string& name)
{
    return StartsWith(name, "lake_") || StartsWith(name, "ocean_") || StartsWith(name, "rain_") ||
           name == "underwater" || IsToneLoop(name);
}
} // namespace

const std::vector<SoundEntry>& SoundCatalogue()
{
    // The names come from the game's pack tables: "sound/<name>.msadpcm".
    static const std::vector<SoundEntry> catalogue = []
    {
        auto name = [](const std::string& file) { return file.substr(6, file.size() - 6 - 8); };
        std::vector<SoundEntry> all;
        for (int id = 0; id < kEffectCount; ++id)
        {
            const std::string effect = name(GameData::GetSoundFile(id));
            all.push_back({effect, false, IsLoopingEffect(effect), 1, kEffectBlockAlign});
        }
        for (int id = 0; id < kTrackCount; ++id)
            all.push_back({name(GameData::GetMusicFile(id)), true, true, 2, kTrackBlockAlign});
        return all;
    }();
    return catalogue;
}

std::vector<short> SynthesiseSound(const SoundEntry& entry)
{
    const std::vector<SoundEntry>& all = SoundCatalogue();
    int index = 0;
    while (index < static_cast<int>(all.size()) && all[index].name != entry.name)
        ++index;
    const std::string& name = entry.name;
    Rng rng(name);

    if (entry.music)
    {
        // Sixteen beats of half a second or a little more (the action variants play two notes a
        // beat over slower beats); whole blocks long.
        const double seconds = (EndsWith(name, "_action") ? 10.0 : 8.0) * (1 + 0.1 * (index % 3));
        Mix mix(2, WholeBlocks(seconds));
        MakeTrack(mix, rng, name, index - kEffectCount);
        return ToPcm(mix);
    }
    if (entry.loops)
    {
        Mix mix(1, WholeBlocks(IsToneLoop(name) ? 1.0 : 3.0));
        if (IsToneLoop(name))
            MakeToneLoop(mix, name, index);
        else
            MakeAmbience(mix, rng, name, index);
        return ToPcm(mix);
    }

    // Effects are rendered into four seconds of room, then cut to whole blocks after their end.
    Mix mix(1, 4 * kSoundRate);
    if (StartsWith(name, "birds") || name == "eagle" || name == "cicada" || StartsWith(name, "frog"))
        MakeChirps(mix, rng, name, index);
    else if (StartsWith(name, "bubbles"))
        MakeBubbles(mix, rng, index);
    else if (StartsWith(name, "vfx_"))
        MakeVoice(mix, rng, index);
    else if (name.find("splash") != std::string::npos || StartsWith(name, "thunder") || StartsWith(name, "drag") ||
             name == "line_breaks" || StartsWith(name, "cast_start"))
        MakeBurst(mix, rng, name, index);
    else
        MakeBlips(mix, rng, name, index);
    size_t last = mix.Frames();
    while (last > 0 && mix.s[last - 1] == 0)
        --last;
    mix.s.resize(WholeBlocks(static_cast<double>(last + 1) / kSoundRate));
    return ToPcm(mix);
}

} // namespace content
