// Effects of the water, the tackle and the wildlife: splashes built from an impact, a body of
// water and a spray of droplets; the reel's ratchet as trains of struck clicks; the cast as a
// moving band of noise; birds, frogs and insects as glides, trills and pulse trains.
#include "SoundGroups.h"

#include <cmath>

namespace content::synth
{
namespace
{

// One splash; `size` 1 is a fish's body falling back, less a lure, more a heavy thrash.
void AddSplash(Mix& mix, Rng& rng, double start, double size)
{
    const double length = 0.25 + 0.45 * size;
    // The slap of the surface, the mass of water thrown, then the spray falling back.
    AddNoise(mix, rng, start, 0.12 + 0.1 * size, 0.9, {Biquad::BandPass(1400 / std::sqrt(size), 0.8)}, 0.002,
             16 / size);
    AddNoise(mix, rng, start, length, 0.8 * size, {Biquad::LowPass(420), Biquad::LowPass(700)}, 0.006, 5 / size);
    AddNoise(mix, rng, start + 0.04, length, 0.25, {Biquad::HighPass(2200), Biquad::LowPass(6000)}, 0.05, 4 / size);
    const int drops = static_cast<int>(8 + 10 * size);
    for (int k = 0; k < drops; ++k)
        AddDroplet(mix, start + 0.03 + rng.Unit() * length, rng.Range(700, 2400), rng.Range(0.1, 0.35),
                   rng.Range(0.025, 0.07));
}

void MakeSplash(Mix& mix, Rng& rng, const std::string& name)
{
    const int n = Variant(name);
    if (StartsWith(name, "luresplash"))
    {
        // A plop: the hollow note of the lure going in and a little spray.
        AddDroplet(mix, 0.005, 220 + 60 * n, 1.0, 0.12 + 0.03 * n);
        AddSplash(mix, rng, 0.01, 0.25 + 0.1 * n);
    }
    else if (StartsWith(name, "splash_jump"))
    {
        // Out of the water, then the body falls back, louder.
        AddSplash(mix, rng, 0.01, 0.4 + 0.15 * n);
        AddSplash(mix, rng, 0.4 + 0.12 * n, 0.8 + 0.3 * n);
    }
    else
    {
        // A fish thrashing at the surface: overlapping splashes.
        double t = 0.01;
        for (int k = 0; k < 2 + n; ++k)
        {
            AddSplash(mix, rng, t, rng.Range(0.5, 1.1));
            t += rng.Range(0.12, 0.3);
        }
    }
}

void MakeBubbles(Mix& mix, Rng& rng, const std::string& name)
{
    const int n = Variant(name);
    const int count = n == 2 ? 16 : 6;
    const double low = n == 3 ? 160 : 320, high = n == 3 ? 420 : 900;
    double t = 0.01;
    for (int k = 0; k < count; ++k)
    {
        AddDroplet(mix, t, rng.Range(low, high), rng.Range(0.5, 1), n == 3 ? 0.16 : 0.07);
        t += n == 2 ? rng.Range(0.02, 0.07) : rng.Range(0.06, 0.16);
    }
}

void MakeDrag(Mix& mix, Rng& rng, const std::string& name)
{
    // The line pulls out against the drag: the faster the spool, the quicker the clicks and the
    // higher its whine.
    const double strength = EndsWith(name, "soft") ? 0 : EndsWith(name, "medium") ? 1 : 2;
    const double seconds = 0.8 + 0.25 * strength;
    AddRatchet(mix, rng, 0.005, seconds, 16 + 16 * strength, 0.6, true);
    Tone whine;
    whine.f0 = 700 + 250 * strength;
    whine.f1 = whine.f0 * 1.15;
    whine.amp = 0.05 + 0.04 * strength;
    whine.attack = seconds * 0.3;
    whine.release = seconds * 0.4;
    whine.harmonics = {1, 0.4, 0.2};
    whine.vibratoDepth = 0.01;
    whine.vibratoRate = 16 + 16 * strength;
    AddTone(mix, 0.005, seconds, whine);
}

void MakeCast(Mix& mix, Rng& rng, const std::string& name)
{
    // The rod swishing through the air, then the line whistling off the spool.
    const double power = EndsWith(name, "small") ? 0.6 : EndsWith(name, "medium") ? 0.8 : 1.0;
    const double swish[] = {300, 1600 * power, 700};
    AddSweep(mix, rng, 0.005, 0.25 + 0.3 * power, power, swish, 2.5, 0.55);
    const double whistle[] = {2500, 3400, 2800};
    AddSweep(mix, rng, 0.15 + 0.2 * power, 0.3 + 0.3 * power, 0.3 * power, whistle, 6, 0.3);
}

void MakeLineBreak(Mix& mix, Rng& rng)
{
    // The crack of the line parting, its end whipping back and a falling twang.
    AddNoise(mix, rng, 0.005, 0.03, 1.0, {Biquad::HighPass(1200)}, 0.0005, 120);
    const double whip[] = {3000, 1800, 600};
    AddSweep(mix, rng, 0.01, 0.25, 0.5, whip, 3, 0.15);
    Tone twang;
    twang.f0 = 980;
    twang.f1 = 260;
    twang.amp = 0.35;
    twang.decay = 9;
    twang.harmonics = {1, 0.5, 0.35, 0.2};
    AddTone(mix, 0.005, 0.45, twang);
}

void MakeThunder(Mix& mix, Rng& rng, const std::string& name)
{
    const int n = Variant(name);
    const double seconds = 3.0 + 0.5 * n;
    const size_t count = Frames(seconds);
    // A close strike cracks first, a farther one tears more softly; every clap rolls on in a
    // rumble of rising and falling peaks with a quicker rattle over it, which carries the roll on
    // speakers too small for the rumble.
    if (n == 1)
        AddNoise(mix, rng, 0.005, 1.5, 0.9, {Biquad::HighPass(400), Biquad::LowPass(5000)}, 0.002, 6);
    else
        AddNoise(mix, rng, 0.005, 1.8, 0.8 - 0.1 * n, {Biquad::HighPass(300), Biquad::LowPass(2400 - 400 * n)}, 0.03,
                 3);
    const std::vector<double> rumble = ShapedNoise(rng, count, {Biquad::LowPass(160 - 25 * n), Biquad::LowPass(300)});
    const std::vector<double> rattle = ShapedNoise(rng, count, {Biquad::BandPass(480 - 40 * n, 0.8)});
    double peaks[6][2];
    for (auto& p : peaks)
        p[0] = rng.Range(0, seconds * 0.6), p[1] = rng.Range(0.4, 1);
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        double env = 0, crackle = 0;
        for (const auto& p : peaks)
        {
            env += p[1] * Envelope(t - p[0], seconds - p[0], 0.12, 1.6, 0.3);
            crackle += p[1] * Envelope(t - p[0], seconds - p[0], 0.03, 4.5, 0.3);
        }
        mix.Add(i + Frames(0.005), (0.45 * std::min(1.5, env) * rumble[i] + 0.3 * std::min(1.5, crackle) * rattle[i]) *
                                       Envelope(t, seconds, n == 1 ? 0.005 : 0.3, 0, 0.5));
    }
}

// Birds: glides and trills of a few kHz, one song per species.
void MakeBird(Mix& mix, Rng& rng, const std::string& name)
{
    Tone call;
    call.harmonics = {1, 0.12};
    call.attack = 0.008;
    call.release = 0.015;
    auto chirp = [&](double t, double seconds, double f0, double f1, double trill = 0)
    {
        call.f0 = f0;
        call.f1 = f1;
        call.vibratoDepth = trill > 0 ? 0.06 : 0;
        call.vibratoRate = trill;
        call.amp = rng.Range(0.7, 1);
        AddTone(mix, t, seconds, call);
    };
    double t = 0.01;
    switch (Variant(name))
    {
    case 1: // a songbird: a run of quick rising notes and a trilled end
        for (int k = 0; k < 9; ++k, t += 0.07)
            chirp(t, 0.045, 3000 + 60 * k, 3900 + 60 * k);
        chirp(t + 0.05, 0.4, 3600, 3300, 28);
        break;
    case 2: // two clear whistled notes, high then low, twice
        for (int k = 0; k < 2; ++k, t += 1.0)
        {
            chirp(t, 0.3, 3950, 3900);
            chirp(t + 0.35, 0.35, 3350, 3250);
        }
        break;
    case 3: // sparrow chatter: falling chirps at uneven gaps
        for (int k = 0; k < 8; ++k)
        {
            chirp(t, 0.06, rng.Range(4600, 5200), rng.Range(2900, 3300));
            t += rng.Range(0.09, 0.2);
        }
        break;
    case 4: // a warble falling through the song
        for (int k = 0; k < 5; ++k, t += 0.24)
            chirp(t, 0.2, 4300 - 380 * k, 4100 - 380 * k, 22);
        break;
    default: // a gull's call over open water: nasal, rising then falling
        call.harmonics = {1, 0.7, 0.5, 0.35, 0.2};
        for (int k = 0; k < 3; ++k, t += 0.42)
        {
            chirp(t, 0.12, 1050, 1500);
            chirp(t + 0.12, 0.22, 1500, 950);
        }
        break;
    }
}

void MakeEagle(Mix& mix, Rng& rng)
{
    // A piercing scream falling away, then high yelps.
    Tone cry;
    cry.harmonics = {1, 0.6, 0.45, 0.3, 0.2};
    cry.vibratoDepth = 0.03;
    cry.vibratoRate = 48;
    cry.attack = 0.03;
    cry.release = 0.15;
    cry.f0 = 2300;
    cry.f1 = 1650;
    AddTone(mix, 0.01, 0.9, cry);
    cry.attack = 0.01;
    cry.release = 0.04;
    for (int k = 0; k < 4; ++k)
    {
        cry.f0 = 2100 + 100 * rng.Unit();
        cry.f1 = cry.f0 * 1.12;
        AddTone(mix, 1.0 + 0.16 * k, 0.1, cry);
    }
}

// A frog's croak: a train of glottal pulses ringing in its throat.
void AddCroak(Mix& mix, double start, double seconds, double pulseRate, double throatHz, double amp)
{
    for (double t = 0; t < seconds; t += 1 / pulseRate)
        AddClick(mix, start + t, amp * std::sin(kPi * t / seconds), throatHz, 160);
}

void MakeFrog(Mix& mix, Rng& rng, const std::string& name)
{
    if (Variant(name) == 1)
        // "Rib-bit", twice.
        for (double t : {0.01, 0.7})
        {
            AddCroak(mix, t, 0.09, 95, 720 + 40 * rng.Unit(), 0.9);
            AddCroak(mix, t + 0.14, 0.16, 110, 860, 1.0);
        }
    else
        // A bullfrog's deep drone, three times.
        for (int k = 0; k < 3; ++k)
            AddCroak(mix, 0.01 + 0.75 * k, 0.55, 85, 260 + 30 * rng.Unit(), 1.0);
}

void MakeCicada(Mix& mix, Rng& rng)
{
    // A shrill band of noise pulsed a hundred times a second, swelling and dying away.
    const double seconds = 3.0;
    const std::vector<double> buzz =
        ShapedNoise(rng, Frames(seconds), {Biquad::BandPass(4400, 5), Biquad::BandPass(4600, 4)});
    for (size_t i = 0; i < buzz.size(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double pulse = std::pow(0.5 + 0.5 * std::sin(2 * kPi * 105 * t), 3);
        mix.Add(i + Frames(0.01), 0.6 * pulse * buzz[i] * Envelope(t, seconds, 1.0, 0, 1.2));
    }
}

} // namespace

void AddRatchet(Mix& mix, Rng& rng, double start, double seconds, double rate, double amp, bool swells)
{
    for (double t = start; t < start + seconds; t += (0.85 + 0.3 * rng.Unit()) / rate)
    {
        const double x = (t - start) / seconds;
        const double swell = swells ? std::sin(kPi * std::min(1.0, x * 1.4)) : 1.0;
        AddClick(mix, t, amp * (0.6 + 0.4 * swell), 3400 + 300 * rng.Unit(), 900);
        AddClick(mix, t, amp * 0.5 * (0.6 + 0.4 * swell), 1250, 350);
    }
}

bool MakeNatureEffect(Mix& mix, Rng& rng, const std::string& name)
{
    if (name.find("splash") != std::string::npos)
        MakeSplash(mix, rng, name);
    else if (StartsWith(name, "bubbles"))
        MakeBubbles(mix, rng, name);
    else if (StartsWith(name, "drag"))
        MakeDrag(mix, rng, name);
    else if (StartsWith(name, "cast_start"))
        MakeCast(mix, rng, name);
    else if (name == "line_breaks")
        MakeLineBreak(mix, rng);
    else if (StartsWith(name, "thunder"))
        MakeThunder(mix, rng, name);
    else if (StartsWith(name, "birds"))
        MakeBird(mix, rng, name);
    else if (name == "eagle")
        MakeEagle(mix, rng);
    else if (StartsWith(name, "frog"))
        MakeFrog(mix, rng, name);
    else if (name == "cicada")
        MakeCicada(mix, rng);
    else
        return false;
    return true;
}

} // namespace content::synth
