// soundgen: synthesises the game's sounds into assets/Sounds, one WAV (16-bit PCM, 44.1 kHz, mono)
// per sound id. The output is the same on every run. Usage: soundgen [OUTPUT_FOLDER]
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Instruments.h"
#include "Track.h"
#include "BuildPaths.h"

using namespace soundgen;

namespace {

// ---------------------------------------------------------------------------------------------
// Music: a chord a bar, a bass, an arpeggio, a melody, and drums where the piece wants them.

enum class Lead { Bell, MusicBox, Pluck, Marimba, Whistle };

// Times count from the start of the piece, not of the bar: in 4/4, beat 9.5 lies one and a half
// beats into the third bar.
struct Note {
    double beat;
    int midi;
    double beats;
};

// The chord must have at least one note when the piece has an arpeggio, which reads its first
// note.
struct Bar {
    std::vector<int> chord;  // voicing, MIDI notes
    int bass;
};

// The defaults describe a plain piece with pad, bass and bell, so the functions below set only
// what differs. Amplitudes matter only relative to each other, because Compose levels the finished
// mix.
struct Piece {
    double bpm = 120;
    int beatsPerBar = 4;
    std::vector<Bar> bars;
    std::vector<Note> melody;
    Lead lead = Lead::Bell;
    double leadAmp = 0.12;
    double padAmp = 0.08;
    // Bass: 0 none, 1 on the bar's beats 1 and 3, 2 bouncing eighths, 3 a waltz (beat 1 only).
    int bassStyle = 1;
    double bassAmp = 0.3;
    // Arpeggio: eighths through the chord an octave up; 0 none.
    double arpAmp = 0.0;
    Lead arpVoice = Lead::Pluck;
    // Indexes into the chord plus its first note an octave up, wrapping if too large. It must not
    // be empty, as its size is used as a divisor.
    std::vector<int> arpPattern = {0, 1, 2, 3, 2, 1, 0, 1};
    bool stabs = false;  // waltz chord stabs on beats 2 and 3
    bool drums = false;
    // Feeds only the drums; pieces without them sound the same whatever it holds.
    uint32_t seed = 1;
};

// Gives a melody or arpeggio note to its instrument. The bells and the pluck have a minimum
// length, so quick notes ring on over the next ones: a 0.5 s Bell note still lasts 1.2 s. Marimba
// ignores `seconds`, and Whistle stops a little early to separate the notes.
void PlayLead(Track& t, Lead voice, double at, double freq, double seconds, double amp) {
    switch (voice) {
        case Lead::Bell:
            Bell(t, at, freq, std::max(1.2, seconds * 1.5), amp, 3.0, 1.4);
            break;
        case Lead::MusicBox:
            Bell(t, at, freq, std::max(1.0, seconds * 1.2), amp, 4.0, 0.9);
            break;
        case Lead::Pluck:
            Pluck(t, at, freq, std::max(0.5, seconds * 1.2), amp, 1.3);
            break;
        case Lead::Marimba:
            Marimba(t, at, freq, amp);
            break;
        case Lead::Whistle:
            Tone(t, at, seconds * 0.9, freq, amp, Wave::Triangle, Env{0.03, 0.1, 0.75, 0.12}, 0, 9);
            break;
    }
}

// Lays all parts of the piece over one looping track, then masters it. The track is exactly as
// long as its bars, so tails from the last bar wrap into the first: four bars of 4/4 at 120 bpm
// make 8 s. `bpm` must not be zero.
Track Compose(const Piece& p) {
    const double beat = 60.0 / p.bpm;
    const double bar = beat * p.beatsPerBar;
    Track t(bar * static_cast<double>(p.bars.size()), true);
    for (size_t b = 0; b < p.bars.size(); ++b) {
        const Bar& chord = p.bars[b];
        const double at = bar * static_cast<double>(b);
        // The gate is the full bar and the 0.5 s release runs on into the next one, so each chord
        // fades out under the attack of its successor.
        if (p.padAmp > 0) Pad(t, at, bar, chord.chord, p.padAmp, Env{0.35, 0.4, 0.8, 0.5});
        switch (p.bassStyle) {
            case 1:
                Pluck(t, at, Midi(chord.bass), bar / 2, p.bassAmp, 0.6);
                Pluck(t, at + bar / 2, Midi(chord.bass), bar / 2, p.bassAmp * 0.8, 0.6);
                break;
            case 2:
                for (int e = 0; e < p.beatsPerBar * 2; ++e) {
                    // Jumps an octave on every third eighth of four and a fifth on the eighth one,
                    // which leads into the next bar. A bass of 43 in 4/4 plays 43 43 55 43 43 43
                    // 55 50.
                    const int note = chord.bass + (e % 4 == 2 ? 12 : 0) + (e % 8 == 7 ? 7 : 0);
                    Pluck(t, at + e * beat / 2, Midi(note), beat / 2, p.bassAmp * (e % 2 ? 0.7 : 1.0), 0.8);
                }
                break;
            case 3:
                Pluck(t, at, Midi(chord.bass), bar * 0.9, p.bassAmp, 0.6);
                break;
            default:
                break;
        }
        // Starts at k = 1 because beat 1 belongs to the bass.
        if (p.stabs)
            for (int k = 1; k < p.beatsPerBar; ++k)
                for (int n : chord.chord) Pluck(t, at + k * beat, Midi(n + 12), beat * 0.9, 0.07, 1.1);
        if (p.arpAmp > 0) {
            std::vector<int> tones = chord.chord;
            // Gives a three-note chord a fourth tone, so pattern index 3 is its first note an
            // octave up. In a four-note chord, index 3 is the chord's own top note instead.
            tones.push_back(chord.chord.front() + 12);
            for (int e = 0; e < p.beatsPerBar * 2; ++e) {
                // The pattern restarts with each bar. For the chord 67 71 74 and the pattern 0 2 1
                // 3 2 1 3 2 the notes are 79 86 83 91 86 83 91 86, after the octave added below.
                const int idx = p.arpPattern[static_cast<size_t>(e) % p.arpPattern.size()];
                const int note = tones[static_cast<size_t>(idx) % tones.size()] + 12;
                PlayLead(t, p.arpVoice, at + e * beat / 2, Midi(note), beat / 2, p.arpAmp * (e % 2 ? 0.75 : 1.0));
            }
        }
        if (p.drums) {
            for (int k = 0; k < p.beatsPerBar; ++k) {
                // Kick on even beats, knock on odd ones, counting from 0. `b * 8 + k` numbers the
                // beats of the piece, without repeats up to eight beats a bar, so the noise varies
                // from hit to hit yet is the same on every run.
                if (k % 2 == 0) Kick(t, at + k * beat, 0.45);
                else Knock(t, at + k * beat, 190, 0.18, p.seed + 31 * static_cast<uint32_t>(b * 8 + k));
                // The louder hat falls between the beats and the quiet one below on them, which
                // gives the lift.
                Hat(t, at + k * beat + beat / 2, 0.22, p.seed + 7 * static_cast<uint32_t>(b * 8 + k));
                Hat(t, at + k * beat, 0.08, p.seed + 11 * static_cast<uint32_t>(b * 8 + k));
            }
        }
    }
    // The melody sits outside the bar loop because its beats are counted over the whole piece.
    // Keep it within the bars' total beats, or its notes wrap round to the start.
    for (const Note& n : p.melody) PlayLead(t, p.lead, n.beat * beat, Midi(n.midi), n.beats * beat, p.leadAmp);
    // Must come last, since it sets the gain from the full mix.
    t.Master(0.6);
    return t;
}

// Four bars of C, A minor, F and G, 8 s in all. The melody ends on beat 16, exactly where the loop
// closes. The bass stays on the default style 1.
Track MenuMusic() {
    Piece p;
    p.bpm = 120;
    p.bars = {{{60, 64, 67}, 36}, {{57, 60, 64}, 33}, {{57, 60, 65}, 41}, {{55, 59, 62, 67}, 43}};
    p.melody = {{0, 76, 2}, {2, 79, 1}, {3, 76, 1}, {4, 72, 2}, {6, 76, 2}, {8, 77, 1.5}, {9.5, 76, 0.5},
                {10, 72, 2}, {12, 74, 2}, {14, 71, 1}, {15, 74, 1}};
    p.lead = Lead::Bell;
    p.arpAmp = 0.1;
    return Compose(p);
}

// A waltz over F, D minor, B flat and C: twelve beats, 6 s. One bass note a bar and chord stabs on
// the other beats take the place of an arpeggio.
Track MenuMusic1() {
    Piece p;
    p.bpm = 120;
    p.beatsPerBar = 3;
    p.bars = {{{65, 69, 72}, 41}, {{62, 65, 69}, 38}, {{62, 65, 70}, 34}, {{64, 67, 72}, 36}};
    p.melody = {{0, 77, 1}, {1, 81, 1}, {2, 84, 1}, {3, 86, 2}, {5, 84, 1}, {6, 82, 1.5}, {7.5, 81, 0.5},
                {8, 79, 1}, {9, 76, 2}, {11, 79, 1}};
    p.lead = Lead::MusicBox;
    p.padAmp = 0.05;
    p.bassStyle = 3;
    p.stabs = true;
    return Compose(p);
}

// G, E minor, C and D in 8 s, with bouncing bass and drums. The arpeggio is louder than the
// whistle's melody here, but marimba notes die away fast.
Track GameMusic() {
    Piece p;
    p.bpm = 120;
    p.bars = {{{67, 71, 74}, 43}, {{64, 67, 71}, 40}, {{60, 64, 67}, 36}, {{62, 66, 69}, 38}};
    p.melody = {{0, 79, 1}, {1, 78, 0.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 71, 1}, {4, 76, 1.5}, {5.5, 74, 0.5},
                {6, 71, 2}, {8, 72, 1}, {9, 74, 1}, {10, 76, 1}, {11, 79, 1}, {12, 78, 2}, {14, 74, 2}};
    p.lead = Lead::Whistle;
    p.leadAmp = 0.09;
    p.padAmp = 0.05;
    p.bassStyle = 2;
    p.bassAmp = 0.24;
    p.arpAmp = 0.12;
    p.arpVoice = Lead::Marimba;
    p.arpPattern = {0, 2, 1, 3, 2, 1, 3, 2};
    p.drums = true;
    p.seed = 20;
    return Compose(p);
}

// D, B minor, G and A at 160 bpm: a beat is 0.375 s, so the same four bars take only 6 s. The
// arpeggio keeps the default up-and-down pattern.
Track GameMusic1() {
    Piece p;
    p.bpm = 160;
    p.bars = {{{62, 66, 69}, 38}, {{59, 62, 66}, 35}, {{55, 59, 62}, 43}, {{57, 61, 64}, 45}};
    p.melody = {{0, 74, 1}, {1, 76, 1}, {2, 78, 2}, {4, 78, 1}, {5, 76, 1}, {6, 74, 2},
                {8, 71, 1}, {9, 74, 1}, {10, 79, 2}, {12, 76, 2}, {14, 73, 2}};
    p.lead = Lead::Pluck;
    p.leadAmp = 0.16;
    p.padAmp = 0.05;
    p.bassStyle = 2;
    p.bassAmp = 0.22;
    p.arpAmp = 0.09;
    p.arpVoice = Lead::Marimba;
    p.drums = true;
    p.seed = 21;
    return Compose(p);
}

// A minor, F, C and G at 160 bpm. The pattern returns to the chord's second tone on every other
// eighth, so the figure rocks around it.
Track GameMusic2() {
    Piece p;
    p.bpm = 160;
    p.bars = {{{57, 60, 64}, 45}, {{57, 60, 65}, 41}, {{60, 64, 67}, 36}, {{59, 62, 67}, 43}};
    p.melody = {{0, 76, 0.5}, {0.5, 77, 0.5}, {1, 76, 1}, {2, 72, 1}, {3, 69, 1}, {4, 72, 1}, {5, 77, 2},
                {8, 79, 1}, {9, 76, 1}, {10, 72, 2}, {12, 74, 1}, {13, 71, 1}, {14, 67, 2}};
    p.lead = Lead::Bell;
    p.leadAmp = 0.11;
    p.padAmp = 0.06;
    p.bassStyle = 2;
    p.bassAmp = 0.22;
    p.arpAmp = 0.08;
    p.arpVoice = Lead::Pluck;
    p.arpPattern = {0, 1, 2, 1, 3, 1, 2, 1};
    p.drums = true;
    p.seed = 22;
    return Compose(p);
}

// Two bars of 4/4, a 4 s loop. The two variants differ only in chords and melody; the sound is
// shared below. Both melodies must fill 8 beats.
Track Diary(bool second) {
    Piece p;
    p.bpm = 120;
    if (!second) {
        p.bars = {{{64, 67, 71}, 40}, {{60, 64, 67, 71}, 36}};
        p.melody = {{0, 83, 1}, {1, 79, 1}, {2, 76, 1}, {3, 79, 1}, {4, 84, 1.5}, {5.5, 83, 0.5}, {6, 79, 2}};
    } else {
        p.bars = {{{62, 65, 69, 72}, 38}, {{55, 59, 62, 65}, 43}};
        p.melody = {{0, 81, 1.5}, {1.5, 77, 0.5}, {2, 74, 1}, {3, 77, 1}, {4, 79, 1}, {5, 83, 1}, {6, 86, 2}};
    }
    p.lead = Lead::MusicBox;
    p.leadAmp = 0.14;
    p.padAmp = 0.09;
    // In 4/4 this style gives a single bass note a bar, lasting 90% of it.
    p.bassStyle = 3;
    p.bassAmp = 0.2;
    return Compose(p);
}

// ---------------------------------------------------------------------------------------------
// Location ambience: a drone chord that breathes, air or water, and small sounds of the place.

struct Ambience {
    // Marimba and Chimes take their pitches from the first and last notes here, so the list must
    // not be empty for them.
    std::vector<int> drone;
    Wave wave = Wave::Warm;
    double airFrom = 400, airTo = 900, airAmp = 0.25, airResonance = 0.4;
    enum { None, Birds, Marimba, Crickets, Chimes, Water } life = None;
    // The two air beds use this seed and the next one up.
    uint32_t seed = 1;
};

// Builds a 2.4 s loop from drones, air and the small sounds. Whatever rings past the end wraps, so
// events may start late in the loop.
Track MakeAmbience(const Ambience& a) {
    Track t(2.4, true);
    const double L = t.seconds();
    int i = 0;
    // Notes alternate between one and two swells a loop, so the chord doesn't pulse as one block.
    for (int n : a.drone) Drone(t, Midi(n), 0.06, a.wave, 1 + (i++ % 2), 0.5);
    // Two beds of air, each faded in and out over the loop, half a loop apart.
    const Env half{L / 2, 0, 1, L / 2};
    // Attack and release are each half a loop, so a bed is silent at both ends and full in the
    // middle. The second one starts half a loop later and wraps, peaking where the first is silent
    // and covering the seam. It sweeps the opposite way, with its own seed so that the noise isn't
    // repeated.
    Whoosh(t, 0, L, a.airFrom, a.airTo, a.airAmp, half, a.seed, a.airResonance);
    Whoosh(t, L / 2, L, a.airTo, a.airFrom, a.airAmp, half, a.seed + 1, a.airResonance);
    switch (a.life) {
        case Ambience::Birds:
            // Short sines gliding upwards make the chirps: two close together, then a lone lower
            // one.
            Tone(t, 0.3, 0.07, 3200, 0.05, Wave::Sine, Env{0.005, 0.03, 0.6, 0.03}, 4200);
            Tone(t, 0.42, 0.06, 3600, 0.04, Wave::Sine, Env{0.005, 0.03, 0.6, 0.03}, 4600);
            Tone(t, 1.5, 0.09, 2800, 0.04, Wave::Sine, Env{0.005, 0.03, 0.6, 0.04}, 3900);
            break;
        case Ambience::Marimba:
            Marimba(t, 0.2, Midi(a.drone.back() + 12), 0.08);
            // 19 semitones is an octave and a fifth above the lowest drone note, so the bar agrees
            // with the chord.
            Marimba(t, 1.4, Midi(a.drone.front() + 19), 0.06);
            break;
        case Ambience::Crickets:
            // Twelve chirps 0.2 s apart fill the 2.4 s exactly, and twelve divides by three, so
            // both the spacing and the accent on every third carry on over the seam.
            for (int k = 0; k < 12; ++k)
                Tone(t, 0.1 + 0.2 * k, 0.035, 4400, 0.025 * (k % 3 == 0 ? 1.0 : 0.6), Wave::Sine, Env{0.004, 0.01, 0.8, 0.01});
            break;
        case Ambience::Chimes:
            Bell(t, 0.5, Midi(a.drone.back() + 24), 1.6, 0.05, 3.5, 1.5);
            // Rings until 3.1 s, so its last 0.7 s are heard at the start of the loop.
            Bell(t, 1.7, Midi(a.drone.front() + 28), 1.4, 0.04, 3.5, 1.5);
            break;
        case Ambience::Water:
            // Five drops from 0.25 s to 2.05 s. The start pitches cycle through 900, 1160 and 1420
            // Hz while the targets alternate between 1500 and 1800 Hz, so neighbours differ.
            for (int k = 0; k < 5; ++k)
                Tone(t, 0.25 + 0.45 * k, 0.03, 900 + 260 * (k % 3), 0.04, Wave::Sine, Env{0.002, 0.02, 0.3, 0.04}, 1500 + 300 * (k % 2));
            break;
        case Ambience::None:
            break;
    }
    // A lower peak than the 0.6 of the music, to stay in the background.
    t.Master(0.45);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Effects.

Track Effect(double seconds, double peak, const std::function<void(Track&)>& draw) {
    // A track that doesn't loop drops what runs past `seconds`, so that value also trims voices
    // with long tails. Master then fades the cut over the last 5 ms to avoid a click.
    Track t(seconds, false);
    draw(t);
    t.Master(peak);
    return t;
}

// Meant for very short gates: with 0.02 s the level falls to 0.2 by 16 ms, and the note is over at
// 40 ms.
const Env kClick{0.001, 0.015, 0.2, 0.02};
const Env kBlip{0.003, 0.05, 0.5, 0.06};

// `make` renders only when called, so building the list costs almost nothing. The name becomes the
// file name.
struct Sound {
    std::string name;
    std::function<Track()> make;
};

std::vector<Sound> Sounds() {
    std::vector<Sound> s;
    // Music and ambience.
    s.push_back({"menu_music", MenuMusic});
    s.push_back({"menu_music_1", MenuMusic1});
    s.push_back({"game_music", GameMusic});
    s.push_back({"game_music_1", GameMusic1});
    s.push_back({"game_music_2", GameMusic2});
    s.push_back({"music_diary", [] { return Diary(false); }});
    s.push_back({"music_diary_1", [] { return Diary(true); }});
    // The values follow the field order of Ambience, so a field added or moved there must be
    // changed in these rows too.
    const Ambience places[] = {
        {{48, 55, 64, 74}, Wave::Warm, 500, 1100, 0.25, 0.4, Ambience::Birds, 600},          // meadow
        {{50, 57, 62, 69}, Wave::Sine, 250, 700, 0.45, 0.2, Ambience::Water, 601},           // shore
        {{52, 59, 64, 67}, Wave::Warm, 600, 1400, 0.22, 0.5, Ambience::Birds, 602},          // forest
        {{53, 60, 65, 69}, Wave::Triangle, 450, 900, 0.18, 0.4, Ambience::Marimba, 603},     // village
        {{45, 52, 57, 60}, Wave::Sine, 350, 800, 0.2, 0.4, Ambience::Crickets, 604},         // night garden
        {{43, 50, 55, 62}, Wave::Warm, 900, 2200, 0.3, 0.6, Ambience::None, 605},            // heights
        {{46, 53, 58, 65}, Wave::Triangle, 300, 650, 0.2, 0.5, Ambience::Chimes, 606},       // old hall
    };
    // The count must match the rows above. The first place has no number in its name, the others
    // get _1 to _6.
    for (int i = 0; i < 7; ++i) {
        // Copied, and captured by value below, because `places` is gone by the time the function
        // runs.
        const Ambience a = places[i];
        s.push_back({i == 0 ? "location_ambience" : "location_ambience_" + std::to_string(i), [a] { return MakeAmbience(a); }});
    }

    // Slides up by about an octave, with a bell on top as it arrives; popup_disappear slides down
    // instead.
    s.push_back({"popup_appear", [] {
        return Effect(0.3, 0.6, [](Track& t) {
            Tone(t, 0, 0.16, 420, 0.5, Wave::Sine, Env{0.01, 0.08, 0.6, 0.12}, 880);
            Bell(t, 0.1, 1760, 0.2, 0.12, 3.0, 0.8);
        });
    }});
    s.push_back({"popup_disappear", [] {
        return Effect(0.25, 0.55, [](Track& t) {
            Tone(t, 0, 0.13, 820, 0.5, Wave::Sine, Env{0.005, 0.06, 0.6, 0.1}, 360);
        });
    }});
    // The 0.14 s release is part of the 0.28 s, so the sound fades exactly at the end of the
    // track.
    s.push_back({"paginator_swipe", [] {
        return Effect(0.28, 0.55, [](Track& t) {
            Whoosh(t, 0, 0.28, 600, 2600, 1.0, Env{0.08, 0.05, 0.8, 0.14}, 43, 0.55);
        });
    }});
    // Two notes a fifth apart, rising. The first still has 0.03 s of release left when the second
    // begins, which joins them.
    s.push_back({"game_send_msg", [] {
        return Effect(0.3, 0.6, [](Track& t) {
            Tone(t, 0, 0.05, 880, 0.5, Wave::Triangle, kBlip);
            Tone(t, 0.08, 0.1, 1318.5, 0.5, Wave::Triangle, kBlip);
        });
    }});
    // A knock, a rising saw with vibrato as the creak, then a bell arpeggio under high air. The
    // last bell would run to 0.84 s, so the track's end trims it slightly.
    s.push_back({"chest_open", [] {
        return Effect(0.8, 0.7, [](Track& t) {
            Knock(t, 0, 170, 0.8, 81);
            Tone(t, 0.02, 0.14, 110, 0.12, Wave::Saw, Env{0.02, 0.05, 0.7, 0.05}, 190, 30);
            const int arp[] = {84, 88, 91, 96};
            for (int k = 0; k < 4; ++k) Bell(t, 0.15 + 0.08 * k, Midi(arp[k]), 0.45, 0.22, 3.0, 1.2);
            Whoosh(t, 0.15, 0.6, 3000, 7000, 0.25, Env{0.1, 0.1, 0.6, 0.3}, 82, 0.3);
        });
    }});
    s.push_back({"button_click", [] {
        return Effect(0.07, 0.5, [](Track& t) {
            Tone(t, 0, 0.02, 1800, 0.6, Wave::Sine, kClick, 1200);
            Hat(t, 0, 0.4, 101);
        });
    }});
    // Two ticks 0.05 s apart, the second higher; the first has ended by 0.035 s, so they stay
    // distinct.
    s.push_back({"check_box_click", [] {
        return Effect(0.12, 0.5, [](Track& t) {
            Tone(t, 0, 0.015, 1500, 0.6, Wave::Sine, kClick, 1100);
            Tone(t, 0.05, 0.02, 2100, 0.6, Wave::Sine, kClick, 1700);
        });
    }});
    s.push_back({"button_close_click", [] {
        return Effect(0.1, 0.5, [](Track& t) {
            Tone(t, 0, 0.03, 950, 0.6, Wave::Sine, Env{0.001, 0.02, 0.3, 0.04}, 560);
            Hat(t, 0, 0.25, 111);
        });
    }});
    // The second note has a long release for the ring, and the bell doubles it an octave higher:
    // 2637 is twice 1318.5.
    s.push_back({"button_buy_gold", [] {
        return Effect(0.45, 0.65, [](Track& t) {
            Tone(t, 0, 0.06, 987.77, 0.35, Wave::Square, Env{0.002, 0.03, 0.7, 0.02});
            Tone(t, 0.07, 0.08, 1318.5, 0.35, Wave::Square, Env{0.002, 0.05, 0.6, 0.28});
            Bell(t, 0.07, 2637, 0.35, 0.12, 3.5, 1.0);
        });
    }});
    // Marimba notes last 0.6 s, so here the track's end cuts them after 0.25 s and 0.2 s and
    // leaves only the strike.
    s.push_back({"word_repeat", [] {
        return Effect(0.3, 0.65, [](Track& t) {
            Tone(t, 0, 0.05, 300, 0.6, Wave::Sine, Env{0.002, 0.03, 0.6, 0.04}, 950);
            Marimba(t, 0.05, 880, 0.35);
            Marimba(t, 0.1, 1318.5, 0.2);
        });
    }});
    // Falls by a major third. The first note ends at 0.14 s, just before the second starts, so a
    // short gap parts them.
    s.push_back({"word_error", [] {
        return Effect(0.4, 0.55, [](Track& t) {
            Tone(t, 0, 0.1, 392, 0.35, Wave::Square, Env{0.004, 0.05, 0.7, 0.04});
            Tone(t, 0.15, 0.14, 311.1, 0.35, Wave::Square, Env{0.004, 0.05, 0.7, 0.1});
        });
    }});
    // The two saws lie 8 Hz apart and slide down to 7 Hz apart; that beating makes the buzz.
    s.push_back({"word_wrong", [] {
        return Effect(0.35, 0.55, [](Track& t) {
            Tone(t, 0, 0.22, 150, 0.35, Wave::Saw, Env{0.005, 0.05, 0.8, 0.1}, 130);
            Tone(t, 0, 0.22, 142, 0.3, Wave::Saw, Env{0.005, 0.05, 0.8, 0.1}, 123);
        });
    }});
    // Four plucks climb the chord, then pad, two bells and kick land together at 0.42 s. Move
    // those starts as one, or the final hit falls apart.
    s.push_back({"level_complete", [] {
        return Effect(1.4, 0.7, [](Track& t) {
            const int arp[] = {72, 76, 79, 84};
            for (int k = 0; k < 4; ++k) Pluck(t, 0.1 * k, Midi(arp[k]), 0.5, 0.35, 1.4);
            Pad(t, 0.42, 0.45, {60, 64, 67, 72}, 0.3, Env{0.05, 0.2, 0.8, 0.45});
            Bell(t, 0.42, Midi(88), 0.95, 0.2, 3.0, 1.2);
            Bell(t, 0.42, Midi(91), 0.95, 0.14, 3.0, 1.2);
            Kick(t, 0.42, 0.35);
        });
    }});
    s.push_back({"letter_appear_fly", [] {
        return Effect(0.35, 0.55, [](Track& t) {
            Whoosh(t, 0, 0.3, 1500, 5500, 0.7, Env{0.05, 0.05, 0.7, 0.18}, 321, 0.5);
            Bell(t, 0.2, 2349, 0.15, 0.12, 3.0, 0.8);
        });
    }});
    s.push_back({"location_swipe", [] {
        return Effect(0.4, 0.6, [](Track& t) {
            Whoosh(t, 0, 0.4, 300, 1600, 1.0, Env{0.12, 0.05, 0.8, 0.2}, 500, 0.45);
        });
    }});
    // Slightly different pitches and seeds keep the three knocks from sounding like one repeated.
    // The bell at 4.1 times the pitch, with a ratio of 1.4, adds a clank that isn't in tune with
    // the knock.
    s.push_back({"location_repair", [] {
        return Effect(0.7, 0.7, [](Track& t) {
            const double f[] = {220, 245, 230};
            for (int k = 0; k < 3; ++k) {
                Knock(t, 0.2 * k, f[k], 0.6, 501 + static_cast<uint32_t>(k));
                Bell(t, 0.2 * k, f[k] * 4.1, 0.22, 0.08, 1.4, 2.0);
            }
        });
    }});
    // The glide triples the pitch, an octave and a fifth, while three bells join from 0.2 s on.
    s.push_back({"location_upgrade_appear", [] {
        return Effect(0.6, 0.6, [](Track& t) {
            Tone(t, 0, 0.4, 520, 0.35, Wave::Sine, Env{0.05, 0.1, 0.7, 0.18}, 1560, 12);
            Whoosh(t, 0, 0.55, 2000, 6000, 0.2, Env{0.15, 0.1, 0.6, 0.25}, 502, 0.3);
            const int up[] = {79, 83, 86};
            for (int k = 0; k < 3; ++k) Bell(t, 0.2 + 0.09 * k, Midi(up[k]), 0.3, 0.1, 3.0, 1.0);
        });
    }});
    // Five bells only 0.06 s apart overlap into a shimmer, over a pad on the same G major chord.
    s.push_back({"location_upgrade", [] {
        return Effect(0.8, 0.7, [](Track& t) {
            const int arp[] = {79, 83, 86, 91, 95};
            for (int k = 0; k < 5; ++k) Bell(t, 0.06 * k, Midi(arp[k]), 0.5, 0.18, 3.0, 1.2);
            Pad(t, 0.05, 0.35, {67, 71, 74}, 0.22, Env{0.15, 0.1, 0.8, 0.35});
        });
    }});
    s.push_back({"location_complete", [] {
        return Effect(1.5, 0.7, [](Track& t) {
            Kick(t, 0, 0.4);
            Pluck(t, 0, Midi(43), 1.2, 0.35, 0.6);
            Pad(t, 0, 0.8, {55, 59, 62, 67}, 0.28, Env{0.08, 0.3, 0.8, 0.6});
            const int tune[] = {79, 84, 88, 91};
            // Only the last bell rings for a full second; it ends at 1.36 s, inside the 1.5 s
            // track.
            for (int k = 0; k < 4; ++k) Bell(t, 0.12 * k, Midi(tune[k]), k == 3 ? 1.0 : 0.5, 0.18, 3.0, 1.3);
        });
    }});
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : std::string(BRINDLEMOOR_SOURCE_ASSETS) + "/Sounds";
    std::error_code ec;
    // A folder that already exists is not an error, so repeated runs overwrite the files in place.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make folder '%s': %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    double total = 0;
    for (const auto& sound : Sounds()) {
        const std::string& name = sound.name;
        // Each sound is rendered, written and released before the next, so only one track is held
        // at a time.
        const Track track = sound.make();
        const std::string path = (std::filesystem::path(out) / (name + ".wav")).string();
        // Stops at the first failure; files written before it stay in the folder.
        if (!track.WriteWav(path)) {
            std::fprintf(stderr, "soundgen: cannot write '%s'\n", path.c_str());
            return 1;
        }
        total += track.seconds();
        std::printf("%-26s %6.3f s%s\n", name.c_str(), track.seconds(), track.loops() ? "  loop" : "");
    }
    std::printf("%.1f s of sound in '%s'\n", total, out.c_str());
    return 0;
}
