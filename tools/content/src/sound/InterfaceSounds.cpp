// Interface sounds: soft ticks for browsing, chimes for confirming, a buzz for a refusal, the
// PDA's electronic blips, the deck door's latch and creak, jingles, and crowds cheering.
#include "SoundGroups.h"

#include <cmath>

namespace content::synth
{
namespace
{

// Semitones above A 440.
double Note(double semitones)
{
    // Each semitone multiplies the frequency by 2^(1/12), so Note(12) is 880 Hz, Note(-12) is 220
    // Hz and Note(3) is about 523 Hz.
    return 440 * std::pow(2.0, semitones / 12);
}

// A struck chime: a bright attack and a ringing decay.
void AddChime(Mix& mix, double start, double seconds, double hz, double amp)
{
    Tone bell;
    bell.f0 = bell.f1 = hz;
    bell.amp = amp;
    bell.attack = 0.003;
    // The decay rate falls as the length grows, so short chimes fall off faster: 0.08 s gives
    // 43.75 and 0.4 s gives 8.75.
    bell.decay = 3.5 / seconds;
    bell.release = seconds / 3;
    bell.harmonics = {1, 0.35, 0.15, 0.08};
    AddTone(mix, start, seconds, bell);
}

// An electronic beep: a square-ish tone with a clean start and end.
void AddBeep(Mix& mix, double start, double seconds, double f0, double f1, double amp)
{
    Tone beep;
    beep.f0 = f0;
    beep.f1 = f1;
    beep.amp = amp;
    beep.attack = 0.004;
    beep.release = 0.02;
    // Only the first, third and fifth harmonics have weight; this is what makes the tone
    // square-ish.
    beep.harmonics = {1, 0, 0.3, 0, 0.15};
    AddTone(mix, start, seconds, beep);
}

void AddCreak(Mix& mix, double start, double seconds, double f0, double f1)
{
    // Wood grinding on a hinge: a rough, harmonic-rich tone that wobbles quickly.
    Tone creak;
    creak.f0 = f0;
    creak.f1 = f1;
    creak.amp = 0.35;
    creak.attack = 0.04;
    creak.release = 0.08;
    // Heavy weights on all seven harmonics make the tone rough, and the fast 37 Hz vibrato makes
    // it wobble.
    creak.harmonics = {1, 0.8, 0.7, 0.5, 0.45, 0.3, 0.25};
    creak.vibratoDepth = 0.08;
    creak.vibratoRate = 37;
    AddTone(mix, start, seconds, creak);
}

// A dull impact: a low body falling from 120 to 55 Hz under a steep decay, with a short noise
// burst band-passed at 700 Hz at half the amplitude.
void AddThump(Mix& mix, Rng& rng, double start, double amp)
{
    Tone body;
    body.f0 = 120;
    body.f1 = 55;
    body.amp = amp;
    body.decay = 14;
    body.harmonics = {1, 0.3};
    AddTone(mix, start, 0.3, body);
    AddNoise(mix, rng, start, 0.12, amp * 0.5, {Biquad::BandPass(700, 1.2)}, 0.001, 35);
}

// Many people: cheering voices on an open vowel, and applause.
void AddCrowd(Mix& mix, Rng& rng, double seconds, int people, double amp)
{
    // The voices render into a separate mono buffer, so the formant filters shape only them and
    // not what mix already holds.
    Mix voices(1, Frames(seconds) + 1);
    Tone voice;
    // Weighting harmonic h by 1/h gives a buzz rich enough for the band-passes to carve a vowel
    // from.
    for (int h = 1; h <= 10; ++h)
        voice.harmonics.push_back(1.0 / h);
    voice.vibratoDepth = 0.02;
    voice.vibratoRate = 5.5;
    for (int k = 0; k < people; ++k)
    {
        // Each voice starts within the first 30% of the crowd and lasts at least half a second, up
        // to the end. Its pitch drifts by a factor of 0.75 to 1.1, and its release takes 40% of
        // its length.
        const double start = rng.Range(0, seconds * 0.3), length = rng.Range(0.5, seconds - start);
        voice.f0 = rng.Range(140, 330);
        voice.f1 = voice.f0 * rng.Range(0.75, 1.1);
        voice.attack = rng.Range(0.05, 0.2);
        voice.release = length * 0.4;
        voice.amp = rng.Range(0.4, 1);
        AddTone(voices, start, length, voice);
    }
    // The vowel's formants.
    std::vector<double> a = voices.s, b = voices.s, c = voices.s;
    // Band-passes at 780, 1250 and 2600 Hz, summed at 1, 0.6 and 0.3, give the open vowel; each
    // filters its own copy of the voices.
    Filter(a, Biquad::BandPass(780, 2.5));
    Filter(b, Biquad::BandPass(1250, 3));
    Filter(c, Biquad::BandPass(2600, 4));
    for (size_t i = 0; i < a.size(); ++i)
        mix.Add(i, amp * (a[i] + 0.6 * b[i] + 0.3 * c[i]));
    // Four claps per person per second: 24 people over 3 s give 288 claps, and the fairground's 6
    // over 3.6 s give 86.
    const int claps = static_cast<int>(people * seconds * 4);
    for (int k = 0; k < claps; ++k)
    {
        const double t = rng.Range(0.02, seconds * 0.95);
        // Each clap's level falls linearly with its time, so the applause fades towards the end.
        AddNoise(mix, rng, t, 0.03, amp * rng.Range(0.1, 0.3) * (1 - t / seconds),
                 {Biquad::BandPass(rng.Range(1000, 2200), 1.5)}, 0.0005, 140);
    }
}

void MakeFairground(Mix& mix, Rng& rng)
{
    // A fairground organ's waltz over the murmur of a crowd.
    static const int kMelody[] = {3, 7, 10, 15, 14, 10, 12, 8, 5, 3, 7, 10};
    Tone pipe;
    pipe.harmonics = {1, 0.2, 0.5, 0.1, 0.3};
    pipe.vibratoDepth = 0.008;
    pipe.vibratoRate = 6;
    pipe.attack = 0.01;
    pipe.release = 0.05;
    const double beat = 0.3;
    for (int k = 0; k < 12; ++k)
    {
        pipe.f0 = pipe.f1 = Note(kMelody[k]);
        pipe.amp = 0.35;
        // Melody notes sound for 90% of a beat, leaving a short gap between them.
        AddTone(mix, 0.01 + k * beat, beat * 0.9, pipe);
        // Oom-pah-pah under it.
        pipe.f0 = pipe.f1 = Note(k % 3 == 0 ? -21 : -9 + 4 * (k % 2));
        pipe.amp = k % 3 == 0 ? 0.3 : 0.15;
        AddTone(mix, 0.01 + k * beat, beat * 0.6, pipe);
    }
    // The crowd lasts the tune's twelve beats of 0.3 s, 3.6 s, at a low level under it.
    AddCrowd(mix, rng, 12 * beat, 6, 0.08);
}

} // namespace

bool MakeInterfaceSound(Mix& mix, Rng& rng, const std::string& name)
{
    if (name == "menu_browse")
    {
        AddClick(mix, 0.005, 0.8, 1900, 220);
        AddChime(mix, 0.005, 0.08, Note(15), 0.25);
    }
    else if (name == "menu_confirm")
    {
        AddChime(mix, 0.005, 0.3, Note(7), 0.7);
        // Rising from 7 to 14 semitones; menu_back falls from 11 to 4 instead.
        AddChime(mix, 0.09, 0.4, Note(14), 0.7);
    }
    else if (name == "menu_back")
    {
        AddChime(mix, 0.005, 0.25, Note(11), 0.6);
        AddChime(mix, 0.08, 0.3, Note(4), 0.6);
    }
    else if (name == "menu_denied")
        for (double t : {0.005, 0.17})
            AddBeep(mix, t, 0.12, 165, 150, 0.8);
    else if (name == "menu_pause")
        for (int k = 0; k < 3; ++k)
            AddChime(mix, 0.005 + 0.07 * k, 0.45, Note(12 - 4 * k + (k == 2 ? 1 : 0)), 0.5);
    else if (name == "location_browse")
    {
        // A map sliding across.
        const double slide[] = {500, 1400, 900};
        AddSweep(mix, rng, 0.005, 0.28, 0.8, slide, 1.8, 0.4);
        AddClick(mix, 0.25, 0.4, 1500, 200);
    }
    else if (name == "spot_browse")
    {
        AddClick(mix, 0.005, 0.5, 2400, 300);
        AddChime(mix, 0.01, 0.22, Note(19), 0.5);
    }
    else if (name == "pda_open")
    {
        AddBeep(mix, 0.005, 0.18, 500, 1500, 0.5);
        // After a beep rising from 500 to 1500 Hz come two steady blips at 15 and then 22
        // semitones.
        AddBeep(mix, 0.2, 0.1, Note(15), Note(15), 0.5);
        AddBeep(mix, 0.3, 0.14, Note(22), Note(22), 0.5);
    }
    else if (name == "pda_new_mail")
    {
        AddChime(mix, 0.005, 0.35, Note(19), 0.7);
        AddChime(mix, 0.18, 0.5, Note(12), 0.7);
    }
    else if (name == "pda_mail_open")
    {
        // The envelope unfolding, and a blip.
        const double paper[] = {1800, 3000, 2200};
        AddSweep(mix, rng, 0.005, 0.14, 0.6, paper, 2, 0.3);
        AddSweep(mix, rng, 0.15, 0.12, 0.5, paper, 2, 0.3);
        AddBeep(mix, 0.3, 0.08, Note(17), Note(17), 0.35);
    }
    else if (name == "pda_scroll")
        AddBeep(mix, 0.005, 0.03, Note(27), Note(27), 0.6);
    else if (name == "interface_letterstamp")
        AddThump(mix, rng, 0.005, 1.0);
    else if (name == "progress_jingle")
    {
        // Four chimes climb 0.11 s apart to 15 semitones; at 0.5 s, a chord of 15, 19 and 22 rings
        // together.
        static const int kRise[] = {3, 7, 10, 15};
        for (int k = 0; k < 4; ++k)
            AddChime(mix, 0.005 + 0.11 * k, 0.4, Note(kRise[k]), 0.6);
        for (int k : {15, 19, 22})
            AddChime(mix, 0.5, 0.9, Note(k), 0.4);
    }
    else if (name == "deck_open")
    {
        AddClick(mix, 0.005, 0.7, 2600, 400);
        AddClick(mix, 0.05, 0.5, 2100, 400);
        // Two latch clicks come first, then the creak rises from 260 to 380 Hz; deck_close plays
        // it falling from 380 to 280 before its thump.
        AddCreak(mix, 0.1, 0.5, 260, 380);
    }
    else if (name == "deck_close")
    {
        AddCreak(mix, 0.005, 0.3, 380, 280);
        AddThump(mix, rng, 0.3, 0.9);
        AddClick(mix, 0.34, 0.6, 2600, 400);
    }
    else if (StartsWith(name, "crowd"))
    {
        // first_place gives 3.0 s and 24 people, second_place gives 2.4 s and 12, and any other
        // crowd name gives 1.8 s and 8.
        const int place = EndsWith(name, "first_place") ? 1 : EndsWith(name, "second_place") ? 2 : 3;
        AddCrowd(mix, rng, 3.6 - 0.6 * place, 24 / place, 1.0);
    }
    else if (name == "amusement_park")
        MakeFairground(mix, rng);
    else
        return false;
    // Reached by every recognised name; an unknown name returns false above and adds nothing to
    // mix.
    return true;
}

} // namespace content::synth
