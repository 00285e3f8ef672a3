// The sounds the game plays in a loop: lake, ocean, rain and underwater ambiences, the line
// running off the spool, the reel's ratchet and the tension drone. Every one is made in a mix that
// wraps round, from noise filtered as a circle and from modulations of whole cycles, so that its
// end runs on into its start.
#include "SoundGroups.h"

#include <cmath>

namespace content::synth
{
namespace
{

// The whole number of cycles nearest to `hz` over the loop.
double Cycles(const Mix& mix, double hz)
{
    return std::max(1.0, std::round(hz * mix.Seconds()));
}

// A slow random swell: a few sines of whole cycles, between 1 - depth and 1.
struct Swell
{
    Swell(const Mix& mix, Rng& rng, double hz, double depth) : m_depth(depth)
    {
        for (int k = 0; k < 3; ++k)
        {
            m_cycles[k] = Cycles(mix, hz * (1 + k * 0.7));
            m_phase[k] = rng.Range(0, 2 * kPi);
        }
    }
    double At(double x) const
    {
        double v = 0;
        for (int k = 0; k < 3; ++k)
            v += std::sin(2 * kPi * m_cycles[k] * x + m_phase[k]) / 3;
        return 1 - m_depth * (0.5 - 0.5 * v);
    }
    double m_cycles[3], m_phase[3], m_depth;
};

// A bed of filtered noise under a swell.
void AddBed(Mix& mix, Rng& rng, double amp, const std::vector<Biquad>& filters, double swellHz, double depth)
{
    const std::vector<double> noise = ShapedNoise(rng, mix.Frames(), filters, true);
    const Swell swell(mix, rng, swellHz, depth);
    for (size_t i = 0; i < noise.size(); ++i)
        mix.Add(i, amp * swell.At(static_cast<double>(i) / noise.size()) * noise[i]);
}

// A tone of whole cycles over the loop, its harmonics and a tremolo of whole cycles.
void AddDrone(Mix& mix, double hz, double amp, const std::vector<double>& harmonics, double tremoloHz,
              double tremoloDepth)
{
    const size_t n = mix.Frames();
    const double cycles = Cycles(mix, hz), tremolo = Cycles(mix, tremoloHz);
    for (size_t i = 0; i < n; ++i)
    {
        const double x = static_cast<double>(i) / n;
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2 * kPi * cycles * (h + 1) * x);
        const double level = 1 - tremoloDepth * (0.5 - 0.5 * std::sin(2 * kPi * tremolo * x));
        mix.Add(i, amp * level * v);
    }
}

// Water lapping at a shore: low washes, small plops and, on a wide lake, the wind over it.
void MakeLake(Mix& mix, Rng& rng, int size)
{
    AddBed(mix, rng, 0.5, {Biquad::LowPass(300 + 120 * size), Biquad::HighPass(60)}, 0.35, 0.8);
    const double seconds = mix.Seconds();
    for (int k = 0; k < 5 + 2 * size; ++k)
    {
        const double hz[] = {250, 700 + 100.0 * size, 300};
        AddSweep(mix, rng, rng.Range(0, seconds), rng.Range(0.6, 1.4), 0.35, hz, 1.2, 0.3);
    }
    for (int k = 0; k < 14; ++k)
        AddDroplet(mix, rng.Range(0, seconds), rng.Range(500, 1100), rng.Range(0.05, 0.15), rng.Range(0.04, 0.08));
    if (size == 3)
        AddBed(mix, rng, 0.25, {Biquad::BandPass(650, 0.8)}, 0.15, 0.9);
}

// The sea: waves rolling in and breaking, wind and, in a storm, spray and a deep roar.
void MakeOcean(Mix& mix, Rng& rng, bool storm)
{
    const double seconds = mix.Seconds();
    const int waves = storm ? 5 : 3;
    for (int k = 0; k < waves; ++k)
    {
        const double hz[] = {180, storm ? 1400.0 : 900.0, 260};
        AddSweep(mix, rng, seconds * k / waves + rng.Range(0, 0.5), storm ? 3.5 : 5.0, 1.0, hz, 0.7, 0.35);
    }
    AddBed(mix, rng, 0.35, {Biquad::LowPass(400)}, 0.2, 0.5);
    if (storm)
    {
        AddBed(mix, rng, 0.4, {Biquad::BandPass(520, 1.5)}, 0.4, 0.9);
        AddBed(mix, rng, 0.3, {Biquad::LowPass(90), Biquad::LowPass(140)}, 0.15, 0.4);
    }
}

// Rain: a hiss of countless drops and the patter of nearer ones.
void MakeRain(Mix& mix, Rng& rng, double strength)
{
    AddBed(mix, rng, 0.25 + 0.2 * strength, {Biquad::HighPass(1200), Biquad::LowPass(5000)}, 0.3, 0.2);
    AddBed(mix, rng, 0.1 + 0.1 * strength, {Biquad::LowPass(500)}, 0.2, 0.3);
    const int drops = static_cast<int>(mix.Seconds() * (12 + 25 * strength));
    for (int k = 0; k < drops; ++k)
    {
        const double t = rng.Range(0, mix.Seconds());
        AddClick(mix, t, rng.Range(0.1, 0.4), rng.Range(2500, 5500), 700);
        if (rng.Below(3) == 0)
            AddDroplet(mix, t, rng.Range(900, 2200), rng.Range(0.05, 0.15), 0.03);
    }
}

void MakeUnderwater(Mix& mix, Rng& rng)
{
    // A muffled rumble and low bubbles rising past.
    AddBed(mix, rng, 0.7, {Biquad::LowPass(180), Biquad::LowPass(260)}, 0.3, 0.6);
    AddDrone(mix, 58, 0.12, {1, 0.3}, 0.5, 0.5);
    for (int k = 0; k < 12; ++k)
        AddDroplet(mix, rng.Range(0, mix.Seconds()), rng.Range(150, 420), rng.Range(0.2, 0.45), rng.Range(0.08, 0.16));
}

void MakeCastLoop(Mix& mix, Rng& rng)
{
    // Line whistling off the spool, fluttering with each turn of it.
    const std::vector<double> hiss =
        ShapedNoise(rng, mix.Frames(), {Biquad::BandPass(2600, 1.5), Biquad::LowPass(4500)}, true);
    const double turns = Cycles(mix, 38);
    for (size_t i = 0; i < hiss.size(); ++i)
    {
        const double x = static_cast<double>(i) / hiss.size();
        mix.Add(i, 0.6 * (0.7 + 0.3 * std::sin(2 * kPi * turns * x)) * hiss[i]);
    }
    AddDrone(mix, 1250, 0.06, {1, 0.3}, 38, 0.6);
}

void MakeReelLoop(Mix& mix, Rng& rng)
{
    // Steady turns of the handle: the ratchet's clicks over the whirr of the gears.
    AddRatchet(mix, rng, 0, mix.Seconds(), 22, 0.7, false);
    AddDrone(mix, 170, 0.12, {1, 0.6, 0.4, 0.25}, 2, 0.6);
    AddBed(mix, rng, 0.08, {Biquad::BandPass(900, 2)}, 2, 0.6);
}

void MakeTension(Mix& mix, Rng& rng)
{
    // A taut string trembling over a heartbeat.
    AddDrone(mix, 330, 0.25, {1, 0.5, 0.33, 0.25, 0.2}, 9, 0.7);
    AddDrone(mix, 349, 0.12, {1, 0.4}, 6, 0.5);
    const double beat = mix.Seconds() / 4;
    for (int k = 0; k < 4; ++k)
        for (double t : {0.0, 0.18})
        {
            Tone thud;
            thud.f0 = 70;
            thud.f1 = 45;
            thud.decay = 18;
            thud.amp = t == 0 ? 0.9 : 0.6;
            thud.harmonics = {1, 0.2};
            AddTone(mix, k * beat + t + rng.Range(0, 0.004), 0.25, thud);
        }
}

} // namespace

bool IsLoopingEffect(const std::string& name)
{
    return StartsWith(name, "lake_") || StartsWith(name, "ocean_") || StartsWith(name, "rain_") ||
           name == "underwater" || name == "cast_loop" || name == "reel_in" || name == "interface_tension";
}

double LoopSeconds(const std::string& name)
{
    if (name == "cast_loop")
        return 1.2;
    if (name == "reel_in")
        return 1.5;
    if (name == "interface_tension")
        return 2.6;
    if (StartsWith(name, "rain"))
        return EndsWith(name, "soft") ? 6 : EndsWith(name, "medium") ? 7 : 8;
    if (StartsWith(name, "lake"))
        return EndsWith(name, "small") ? 8 : EndsWith(name, "medium") ? 9 : 10;
    if (StartsWith(name, "ocean"))
        return EndsWith(name, "storm") ? 11 : 12;
    return 6;
}

void MakeLoop(Mix& mix, Rng& rng, const std::string& name)
{
    if (StartsWith(name, "lake"))
        MakeLake(mix, rng, EndsWith(name, "small") ? 1 : EndsWith(name, "medium") ? 2 : 3);
    else if (StartsWith(name, "ocean"))
        MakeOcean(mix, rng, EndsWith(name, "storm"));
    else if (StartsWith(name, "rain"))
        MakeRain(mix, rng, EndsWith(name, "soft") ? 0 : EndsWith(name, "medium") ? 1 : 2);
    else if (name == "cast_loop")
        MakeCastLoop(mix, rng);
    else if (name == "reel_in")
        MakeReelLoop(mix, rng);
    else if (name == "interface_tension")
        MakeTension(mix, rng);
    else
        MakeUnderwater(mix, rng);
}

} // namespace content::synth
