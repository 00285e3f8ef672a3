// The music: each track a short piece of at least thirty seconds in a style its name gives, with
// a melody in phrases of an A and a B section (A A' B B' A''), chords that change with the
// section and are voiced anew when A returns, a bass line, drums that fill at each phrase's end
// and change their pattern with the section, played by a small synthesiser of
// wave tables, plucked strings and noise drums. The mix wraps round and the echo runs as a
// circle, so that the end flows into the start. "_action" variants play the same tune faster and
// busier, for the fight.
#include "SoundGroups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace content::synth
{
namespace
{

constexpr int kTable = 4096;
constexpr double kTrackSeconds = 30.0;

struct Instrument
{
    std::vector<double> harmonics; //!< of the wave table; empty for a plucked string
    double attack, decay, release; //!< seconds, per second, seconds
    double vibrato = 0;            //!< depth, at 5 Hz
};

const Instrument kFlute{{1, 0.18, 0.06, 0.03}, 0.06, 0.4, 0.12, 0.006};
const Instrument kPad{{1, 0.45, 0.3, 0.12, 0.08}, 0.5, 0, 0.6};
const Instrument kLead{{1, 0.55, 0.4, 0.3, 0.22, 0.17, 0.13, 0.1}, 0.01, 0.8, 0.06, 0.008};
const Instrument kBell{{1, 0.25, 0.1, 0.12, 0.04}, 0.002, 2.6, 0.2};
const Instrument kDrive{{1, 0.6, 0.45, 0.36, 0.3, 0.24, 0.2, 0.17, 0.14, 0.12}, 0.005, 1.4, 0.04};
const Instrument kBass{{1, 0.55, 0.2, 0.08}, 0.01, 1.2, 0.05};
const Instrument kSoftBass{{1, 0.25}, 0.3, 0, 0.4};
const Instrument kString{{}, 0.001, 0, 0.05};

std::vector<double> WaveTable(const std::vector<double>& harmonics)
{
    std::vector<double> table(kTable + 1);
    for (int i = 0; i <= kTable; ++i)
        for (size_t h = 0; h < harmonics.size(); ++h)
            table[i] += harmonics[h] * std::sin(2 * kPi * (h + 1) * i / kTable);
    return table;
}

double Midi(double note)
{
    return 440 * std::pow(2.0, (note - 69) / 12);
}

// A player of notes into the track's mix.
class Band
{
public:
    Band(Mix& mix, Rng& rng) : m_mix(mix), m_rng(rng) {}

    void Play(const Instrument& instrument, double start, double seconds, double note, double amp, double pan)
    {
        Strike(Sounded(instrument, note, Frames(seconds)), start, amp, pan);
    }

    //! A sound made once and placed many times: a drum's, or a note's.
    void Strike(const std::vector<double>& sound, double start, double amp, double pan)
    {
        // Equal power across a stereo mix; a mono mix takes the sound as it is.
        const int channels = m_mix.channels;
        const double gains[] = {channels == 1 ? amp : amp * std::cos(pan * kPi / 2) * 1.41421356,
                                amp * std::sin(pan * kPi / 2) * 1.41421356};
        const size_t first = Frames(start), frames = m_mix.Frames();
        for (size_t i = 0; i < sound.size(); ++i)
        {
            double* at = &m_mix.s[(first + i) % frames * channels];
            for (int c = 0; c < channels; ++c)
                at[c] += gains[c] * sound[i];
        }
    }

private:
    // A note of an instrument under its envelope. A tune repeats its notes, so each is made once.
    const std::vector<double>& Sounded(const Instrument& instrument, double note, size_t count)
    {
        const auto key = std::make_tuple(&instrument, note, count);
        const auto found = m_notes.find(key);
        if (found != m_notes.end())
            return found->second;
        const double hz = Midi(note);
        std::vector<double> wave = instrument.harmonics.empty() ? Pluck(hz, count) : Oscillate(instrument, hz, count);
        const double length = static_cast<double>(count) / kRate, fade = std::exp(-instrument.decay / kRate);
        double decay = 1;
        for (size_t i = 0; i < count; ++i, decay *= fade)
            wave[i] *=
                decay * Envelope(static_cast<double>(i) / kRate, length, instrument.attack, 0, instrument.release);
        return m_notes.emplace(key, std::move(wave)).first->second;
    }

    std::vector<double> Oscillate(const Instrument& instrument, double hz, size_t count)
    {
        const std::vector<double>& table = Table(instrument);
        std::vector<double> wave(count);
        double phase = 0;
        const double step = hz * kTable / kRate;
        for (size_t i = 0; i < count; ++i)
        {
            const double vibrato =
                instrument.vibrato > 0 ? 1 + instrument.vibrato * std::sin(2 * kPi * 5 * i / kRate) : 1;
            const size_t k = static_cast<size_t>(phase);
            const double frac = phase - k;
            wave[i] = table[k] + frac * (table[k + 1] - table[k]);
            phase += step * vibrato;
            while (phase >= kTable)
                phase -= kTable;
        }
        return wave;
    }

    // A plucked string: a burst of noise circulating in a delay of one period, softened each time
    // round; the period's fraction is read between neighbouring samples.
    std::vector<double> Pluck(double hz, size_t count)
    {
        const double period = kRate / hz - 0.5;
        const size_t whole = static_cast<size_t>(period);
        const double f = period - whole;
        std::vector<double> wave(count);
        for (size_t i = 0; i < count; ++i)
            wave[i] = i <= whole + 1
                          ? m_rng.Signed() * 0.8
                          : 0.498 * ((1 - f) * wave[i - whole] + wave[i - whole - 1] + f * wave[i - whole - 2]);
        return wave;
    }

    const std::vector<double>& Table(const Instrument& instrument)
    {
        for (const auto& [key, table] : m_tables)
            if (key == &instrument)
                return table;
        m_tables.emplace_back(&instrument, WaveTable(instrument.harmonics));
        return m_tables.back().second;
    }

    Mix& m_mix;
    Rng& m_rng;
    std::vector<std::pair<const Instrument*, std::vector<double>>> m_tables;
    std::map<std::tuple<const Instrument*, double, size_t>, std::vector<double>> m_notes;
};

// The drums of a track, each made once.
struct Kit
{
    explicit Kit(Rng& rng)
    {
        Mix k(1, Frames(0.35));
        Tone thump;
        thump.f0 = 130;
        thump.f1 = 42;
        thump.decay = 11;
        thump.attack = 0.001;
        thump.release = 0.05;
        AddTone(k, 0, 0.35, thump);
        kick = k.s;
        Mix s(1, Frames(0.22));
        AddNoise(s, rng, 0, 0.22, 0.8, {Biquad::BandPass(1900, 0.9)}, 0.001, 22);
        Tone body;
        body.f0 = body.f1 = 190;
        body.decay = 30;
        body.amp = 0.6;
        AddTone(s, 0, 0.2, body);
        snare = s.s;
        Mix h(1, Frames(0.06));
        AddNoise(h, rng, 0, 0.06, 0.5, {Biquad::HighPass(5500), Biquad::LowPass(9000)}, 0.001, 70);
        hat = h.s;
        Mix sh(1, Frames(0.1));
        AddNoise(sh, rng, 0, 0.1, 0.4, {Biquad::BandPass(4500, 1.2)}, 0.03, 30);
        shaker = sh.s;
    }
    std::vector<double> kick, snare, hat, shaker;
};

enum class Style
{
    Calm,   // menus and quiet fishing: pads, flute, soft bass, a shaker
    Folk,   // plucked strings, flute, a walking bass, light drums
    Rock,   // driven chords, a lead, eighth-note bass, a full kit
    Bright, // results: bells and strings in a quick, major tune
    Sad     // the fish got away: slow, minor, sparse
};

// The parts of a track, a phrase of four bars each: the A section, its answer (the same start,
// another end), the B section on chords of its own and its answer, and A's return, which closes on
// a third end. A short track plays A and B.
enum class Part
{
    A,
    Answer,
    B,
    BAnswer,
    Return
};

struct Plan
{
    Style style;
    int bars; //!< of four beats in the track
    bool minor;
    double root;            //!< MIDI note of the key, in the bass's octave
    int progression[4];     //!< scale degrees of the chords of the A section, one a bar
    int bridge[4];          //!< and of the B section
    std::vector<Part> form; //!< one part a phrase of four bars
};

const int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};

// The MIDI note of a scale degree (any integer; 7 is the octave).
double Degree(const Plan& plan, int degree)
{
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int step = degree - 7 * octave;
    return plan.root + 12 * octave + (plan.minor ? kMinor : kMajor)[step];
}

Plan MakePlan(const std::string& base, bool action, Rng& rng)
{
    Plan plan{};
    if (StartsWith(base, "ambient") || base == "title")
        plan.style = Style::Calm;
    else if (StartsWith(base, "folk"))
        plan.style = Style::Folk;
    else if (StartsWith(base, "rock"))
        plan.style = Style::Rock;
    else if (base == "escape")
        plan.style = Style::Sad;
    else
        plan.style = Style::Bright;
    static const int kBars[] = {8, 12, 16, 12, 8}; // calm, folk, rock, bright, sad
    plan.bars = kBars[static_cast<int>(plan.style)] + (action ? 4 : 0);
    plan.minor = plan.style == Style::Sad || (plan.style == Style::Rock && Variant(base) % 2 == 1);
    plan.root = 40 + rng.Below(8);
    static const int kMajorChords[][4] = {{0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 0, 4}, {5, 3, 0, 4}, {0, 3, 5, 4}};
    static const int kMinorChords[][4] = {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 5, 3, 4}};
    // The B section leaves the home chord: it starts away from it and turns back on the fifth.
    static const int kMajorBridges[][4] = {{3, 4, 5, 4}, {5, 1, 3, 4}, {3, 0, 1, 4}};
    static const int kMinorBridges[][4] = {{5, 6, 2, 4}, {3, 6, 2, 4}, {5, 3, 6, 4}};
    const int* chords = plan.minor ? kMinorChords[rng.Below(4)] : kMajorChords[rng.Below(5)];
    const int* bridge = plan.minor ? kMinorBridges[rng.Below(3)] : kMajorBridges[rng.Below(3)];
    std::copy(chords, chords + 4, plan.progression);
    std::copy(bridge, bridge + 4, plan.bridge);
    const int phrases = plan.bars / 4;
    plan.form = {Part::A};
    if (phrases >= 4)
        plan.form.push_back(Part::Answer);
    plan.form.push_back(Part::B);
    if (phrases >= 5)
        plan.form.push_back(Part::BAnswer);
    while (static_cast<int>(plan.form.size()) < phrases)
        plan.form.push_back(Part::Return);
    return plan;
}

Part PartOf(const Plan& plan, int bar)
{
    return plan.form[bar / 4 % plan.form.size()];
}

bool InBridge(const Plan& plan, int bar)
{
    const Part part = PartOf(plan, bar);
    return part == Part::B || part == Part::BAnswer;
}

int Chord(const Plan& plan, int bar)
{
    const int at = bar % 4;
    return InBridge(plan, bar) ? plan.bridge[at] : plan.progression[at];
}

// The last bar of a phrase, where the drums play a fill.
bool EndsPhrase(int bar)
{
    return bar % 4 == 3;
}

struct Note
{
    double beat, beats;
    int degree;
};

// One phrase of four bars over the chords: rhythms from the style's patterns; strong beats on the
// chord, the rest moving by step; the phrase ends on the chord's root.
std::vector<Note> MakePhrase(const Plan& plan, const int chords[4], Rng& rng)
{
    // Patterns of eighth notes filling a bar.
    static const std::vector<std::vector<int>> kSlow = {{4, 4}, {6, 2}, {2, 2, 4}, {8}, {3, 3, 2}};
    static const std::vector<std::vector<int>> kQuick = {
        {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 2, 4}};
    const auto& patterns = plan.style == Style::Calm || plan.style == Style::Sad ? kSlow : kQuick;
    std::vector<Note> phrase;
    int degree = 7 + chords[0];
    for (int bar = 0; bar < 4; ++bar)
    {
        const std::vector<int>& rhythm =
            bar == 3 ? patterns[0] : patterns[rng.Below(static_cast<int>(patterns.size()))];
        const int chord = chords[bar];
        int eighth = 0;
        for (size_t k = 0; k < rhythm.size(); ++k)
        {
            if (bar == 3 && k + 1 == rhythm.size())
                degree = 7 + chord;
            else if (eighth % 4 == 0)
            {
                // The chord tone nearest the last note.
                int best = degree + 99;
                for (int d = degree - 3; d <= degree + 3; ++d)
                {
                    const int step = ((d - chord) % 7 + 7) % 7;
                    if ((step == 0 || step == 2 || step == 4) && std::abs(d - degree) < std::abs(best - degree))
                        best = d;
                }
                degree = best;
            }
            else
                degree += rng.Below(2) ? 1 : -1;
            degree = std::clamp(degree, 4, 13);
            phrase.push_back({bar * 4 + eighth / 2.0, rhythm[k] / 2.0, degree});
            eighth += rhythm[k];
        }
    }
    return phrase;
}

// The first two bars of one phrase and the last two of another.
std::vector<Note> Splice(const std::vector<Note>& start, const std::vector<Note>& end)
{
    std::vector<Note> notes;
    for (const Note& note : start)
        if (note.beat < 8)
            notes.push_back(note);
    for (const Note& note : end)
        if (note.beat >= 8)
            notes.push_back(note);
    return notes;
}

void PlayDrums(Band& band, const Kit& kit, const Plan& plan, bool action, double beat)
{
    for (int bar = 0; bar < plan.bars; ++bar)
    {
        const bool bridge = InBridge(plan, bar), again = PartOf(plan, bar) == Part::Return;
        for (int e = 0; e < 8; ++e)
        {
            const double t = (bar * 4 + e / 2.0) * beat;
            const bool fill = EndsPhrase(bar) && e >= 4;
            switch (plan.style)
            {
            case Style::Calm:
            case Style::Sad:
                // The B section moves the shaker onto every eighth; a fill rolls it into the next phrase.
                if (e % 2 == 1 || bridge || again)
                    band.Strike(kit.shaker, t, e % 2 ? 0.25 : 0.15, bridge ? 0.7 : 0.3);
                if (fill)
                    band.Strike(kit.shaker, t + beat / 4, 0.12 + 0.03 * e, 0.3);
                if (e == 0 || (action && e == 4) || (bridge && e == 5) || (fill && e == 7))
                    band.Strike(kit.kick, t, 0.35, 0.5);
                break;
            case Style::Folk:
            case Style::Bright:
                // A: hats on every eighth, back beats; B: the hats thin to the off-beats over a
                // busier kick.
                if (!bridge || e % 2 == 1)
                    band.Strike(kit.hat, t, e % 2 ? 0.15 : 0.25, 0.65);
                if (e == 0 || e == 4 || (action && e == 5) || (bridge && e == 3) || (again && e == 7))
                    band.Strike(kit.kick, t, 0.5, 0.5);
                if ((e == 2 || e == 6) && !fill)
                    band.Strike(kit.snare, t, action ? 0.35 : 0.22, 0.45);
                if (fill)
                    band.Strike(kit.snare, t, 0.12 + 0.05 * (e - 4), 0.4);
                break;
            case Style::Rock:
                // A drives on eighths; B goes to half time on the quarters.
                if (!bridge || e % 2 == 0)
                    band.Strike(kit.hat, t, again && e % 2 ? 0.18 : 0.3, again ? 0.35 : 0.65);
                if (bridge ? e == 0 || e == 5 || (action && e == 7) : e == 0 || e == 3 || e == 4 || (action && e == 7))
                    band.Strike(kit.kick, t, 0.6, 0.5);
                if (!fill && (bridge ? e == 4 : e == 2 || e == 6))
                    band.Strike(kit.snare, t, 0.45, 0.45);
                if (fill)
                    for (double sixteenth : {0.0, 0.25})
                        band.Strike(kit.snare, t + sixteenth * beat * 2, 0.2 + 0.06 * (e - 4), 0.35 + 0.05 * e);
                break;
            }
        }
    }
}

void PlayChords(Band& band, const Plan& plan, double beat)
{
    // A's return voices its chords higher and turns the arpeggio round.
    static const int kArpeggio[] = {0, 4, 2, 4, 7, 4, 2, 4}, kTurned[] = {7, 4, 2, 0, 9, 7, 4, 2};
    for (int bar = 0; bar < plan.bars; ++bar)
    {
        const int chord = Chord(plan, bar);
        const bool bridge = InBridge(plan, bar), again = PartOf(plan, bar) == Part::Return;
        const int lift = again ? 7 : 0;
        const double t = bar * 4 * beat;
        switch (plan.style)
        {
        case Style::Calm:
        case Style::Sad:
            for (int k = 0; k < 3; ++k)
                band.Play(kPad, t, 4 * beat + 0.3, Degree(plan, 7 + chord + 2 * k + (k == 0 ? lift : 0)), 0.09,
                          0.3 + 0.2 * k);
            // In B, bells climb through the chord on the beats.
            if (bridge)
                for (int b = 0; b < 4; ++b)
                    band.Play(kBell, t + b * beat, beat * 1.5, Degree(plan, 14 + chord + 2 * b), 0.1, 0.7);
            break;
        case Style::Folk:
        case Style::Bright:
            if (bridge)
                // Strummed on the beats: the chord's notes a moment apart.
                for (int b = 0; b < 4; ++b)
                    for (int k = 0; k < 3; ++k)
                        band.Play(plan.style == Style::Bright && k == 2 ? kBell : kString, t + b * beat + 0.015 * k,
                                  beat * 1.2, Degree(plan, 7 + chord + 2 * k), 0.12, 0.25 + 0.1 * k);
            else
                for (int e = 0; e < 8; ++e)
                    band.Play(plan.style == Style::Bright && e % 2 ? kBell : kString, t + e * beat / 2, beat * 1.5,
                              Degree(plan, 7 + chord + (again ? kTurned : kArpeggio)[e]), 0.16, 0.3 + 0.05 * (e % 4));
            break;
        case Style::Rock:
            // Chords driven on the beats in A, held for half a bar in B.
            for (int e = 0; e < 8; e += bridge ? 4 : 2)
                for (int k : {0, 4, 7})
                    band.Play(kDrive, t + e * beat / 2, beat * (bridge ? 1.9 : 0.9),
                              Degree(plan, 7 + chord + k + (k == 0 ? lift : 0)), 0.09, 0.25);
            break;
        }
    }
}

void PlayBass(Band& band, const Plan& plan, bool action, double beat)
{
    for (int bar = 0; bar < plan.bars; ++bar)
    {
        const int chord = Chord(plan, bar);
        const bool again = PartOf(plan, bar) == Part::Return;
        const double t = bar * 4 * beat;
        if (plan.style == Style::Calm || plan.style == Style::Sad)
        {
            // A's return moves the held root to the chord's fifth half way through.
            band.Play(kSoftBass, t, (again ? 2 : 4) * beat + 0.2, Degree(plan, chord), 0.35, 0.5);
            if (again)
                band.Play(kSoftBass, t + 2 * beat, 2 * beat + 0.2, Degree(plan, chord + 4), 0.3, 0.5);
            if (action)
                band.Play(kBass, t + 2 * beat, beat, Degree(plan, chord + (again ? 7 : 4)), 0.25, 0.5);
        }
        else if (plan.style == Style::Rock)
            // Eighths on the root; on A's return every other one jumps the octave.
            for (int e = 0; e < 8; ++e)
                band.Play(kBass, t + e * beat / 2, beat * 0.45,
                          Degree(plan, chord + (EndsPhrase(bar) && e == 7 ? 1
                                                : again && e % 2          ? 7
                                                                          : 0)),
                          0.35, 0.5);
        else
            // A walk through the chord, climbing by step on A's return, leading into the next bar's
            // at the end of a phrase.
            for (int b = 0; b < 4; ++b)
            {
                static const int kWalk[] = {0, 4, 0, 4}, kClimb[] = {0, 2, 4, 5};
                const int step =
                    EndsPhrase(bar) && b == 3 ? Chord(plan, bar + 1) - 1 : chord + (again ? kClimb : kWalk)[b];
                band.Play(kBass, t + b * beat, beat * 0.95, Degree(plan, step), 0.35, 0.5);
            }
    }
}

void PlayMelody(Band& band, const Plan& plan, Rng& rng, double beat)
{
    const std::vector<Note> a = MakePhrase(plan, plan.progression, rng), b = MakePhrase(plan, plan.bridge, rng);
    const std::vector<Note> answer = Splice(a, MakePhrase(plan, plan.progression, rng));
    const std::vector<Note> close = Splice(a, MakePhrase(plan, plan.progression, rng));
    const std::vector<Note> bAnswer = Splice(b, MakePhrase(plan, plan.bridge, rng));
    // The B section hands the tune to another voice.
    struct Voices
    {
        const Instrument &a, &b;
    };
    const Voices voices = plan.style == Style::Rock     ? Voices{kLead, kDrive}
                          : plan.style == Style::Bright ? Voices{kBell, kString}
                          : plan.style == Style::Folk   ? Voices{kString, kFlute}
                          : plan.style == Style::Calm   ? Voices{kFlute, kLead}
                                                        : Voices{kFlute, kBell};
    const double amp = plan.style == Style::Calm || plan.style == Style::Sad ? 0.3 : 0.35;
    for (size_t phrase = 0; phrase < plan.form.size(); ++phrase)
    {
        const Part part = plan.form[phrase];
        const std::vector<Note>& notes = part == Part::A         ? a
                                         : part == Part::Answer  ? answer
                                         : part == Part::B       ? b
                                         : part == Part::BAnswer ? bAnswer
                                                                 : close;
        const bool bridge = part == Part::B || part == Part::BAnswer;
        const Instrument& voice = bridge ? voices.b : voices.a;
        for (const Note& note : notes)
        {
            const double length = (note.beats + (voice.decay > 1 ? 0.5 : 0)) * beat;
            band.Play(voice, (phrase * 16 + note.beat) * beat, length, Degree(plan, note.degree) + 12,
                      amp * (bridge && &voice == &kLead ? 0.5 : 1), bridge ? 0.6 : 0.45);
        }
    }
}

// An echo run round the loop in place: the first pass primes the delay, the second writes. In
// stereo each side's echo feeds the other's, so that repeats cross the field.
void AddEcho(Mix& mix, double delaySeconds, double feedback, double wet)
{
    const int channels = mix.channels;
    const size_t n = mix.Frames(), delay = Frames(delaySeconds);
    std::vector<double> line(channels * delay, 0.0);
    size_t at = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i)
        {
            double* frame = &mix.s[channels * i];
            double* echoes = &line[channels * at];
            const double dry[] = {frame[0], frame[channels - 1]};
            for (int c = 0; c < channels; ++c)
            {
                const int from = channels - 1 - c;
                const double echoed = echoes[from];
                if (pass == 1)
                    frame[c] = dry[c] + wet * echoed;
                echoes[from] = dry[from] + feedback * echoed;
            }
            at = (at + 1) % delay;
        }
}

} // namespace

Mix MakeTrack(const std::string& name, int channels)
{
    const bool action = EndsWith(name, "_action");
    const std::string base = action ? name.substr(0, name.size() - 7) : name;
    // The tune comes from the base name, so that a track's action variant plays it too.
    Rng rng(base);
    const Plan plan = MakePlan(base, action, rng);
    Mix mix(channels, WholeBlocks(kTrackSeconds), true);
    const double beat = mix.Seconds() / (plan.bars * 4);
    Band band(mix, rng);
    PlayChords(band, plan, beat);
    PlayBass(band, plan, action, beat);
    PlayMelody(band, plan, rng, beat);
    Rng drums(name);
    PlayDrums(band, Kit(drums), plan, action, beat);
    AddEcho(mix, beat * 0.75, plan.style == Style::Rock ? 0.2 : 0.3, 0.25);
    return mix;
}

} // namespace content::synth
