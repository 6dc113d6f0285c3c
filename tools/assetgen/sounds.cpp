/*
 * Synthesizes the game's tune and its effects as mono samples and turns them into MP3 files.
 * allSoundRecipes pairs each path and bitrate with a function that returns the samples; the caller
 * passes these to writeWav and then has encodeMp3 run the lame program on the written file. The
 * tune is mixed from many notes in a ring-shaped buffer, while the effects are computed sample by
 * sample with a running phase. Each sound ends with normalise, so the volumes inside it matter
 * only relative to one another. Noise comes from Dice with fixed seeds, which keeps it the same
 * from run to run.
 */
#include "sounds.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "canvas.h"

// POSIX leaves this declaration to the program; encodeMp3 passes it on so that lame inherits the
// environment.
extern char** environ;

namespace assetgen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Note 69 is 440 Hz and every 12 notes double it: 81 gives 880, 57 gives 220.
double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Cuts off the fraction. The time must not be negative, as the result is unsigned.
std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate);
}

void normalise(std::vector<float>& samples, double peak) {
    float loudest = 0.0f;
    for (const float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence stays silence; without this the gain would be a division by zero.
    if (loudest <= 0.0f) {
        return;
    }
    const float gain = static_cast<float>(peak) / loudest;
    for (float& s : samples) {
        s *= gain;
    }
}

// Short ramps at both ends so an effect never starts or stops with a click.
void softenEdges(std::vector<float>& samples) {
    // Four milliseconds, or half of a very short sound, so the two ramps never overlap. An empty
    // one gets a ramp of 0 and the loop below doesn't run.
    const std::size_t ramp = std::min(samplesFor(0.004), samples.size() / 2);
    for (std::size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// ---- Music ---------------------------------------------------------------------------------

struct Note {
    // Counted from the start of the loop, from 0 up to but not including 64.
    double beat;
    double length;  // beats
    int pitch;      // MIDI note
};

// At 120 beats a minute a beat lasts 0.5 seconds, so 16 bars of four beats make a loop of 32
// seconds.
constexpr double kTempo = 120.0;
constexpr double kBeat = 60.0 / kTempo;
constexpr int kBars = 16;
constexpr double kLoopSeconds = kBars * 4 * kBeat;

// Adds a note into a looping buffer: what rings past the end wraps to the start, so the tune
// loops without a seam.
template <typename Voice>
void addLooped(std::vector<float>& loop, double startSeconds, double seconds, Voice voice) {
    const std::size_t start = samplesFor(startSeconds);
    const std::size_t count = samplesFor(seconds);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Adds instead of assigning, because notes overlap. The last melody note starts at 31.5
        // seconds and sounds for 1.7, so its final 1.2 seconds land at the start of the buffer,
        // which must not be empty.
        loop[(start + i) % loop.size()] += static_cast<float>(voice(t));
    }
}

// A soft marimba: a round fundamental with a short, bright overtone.
double marimba(double hz, double t, double held) {
    // Rises over 6 milliseconds, since a sine at full strength from the start would click.
    const double attack = std::min(1.0, t / 0.006);
    // Longer notes fade more slowly: held for 0.25 seconds the rate is 7, for 1.5 seconds it is 3.
    // The floor of 0.25 keeps very short notes from dying at once.
    const double body = std::exp(-t * (2.2 + 1.2 / std::max(held, 0.25)));
    const double tone = std::sin(kTau * hz * t) +
                        0.22 * std::sin(kTau * hz * 4.0 * t) * std::exp(-t * 18.0) +
                        0.1 * std::sin(kTau * hz * 2.0 * t) * std::exp(-t * 6.0);
    return attack * body * tone;
}

double bass(double hz, double t) {
    const double attack = std::min(1.0, t / 0.01);
    const double body = std::exp(-t * 3.0);
    return attack * body * (std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * hz * 2.0 * t));
}

double pad(double hz, double t, double seconds) {
    const double in = std::min(1.0, t / 0.35);
    // Falls to 0 exactly at the end of the note, so the sound isn't cut off. The inner max keeps
    // it from going negative after that.
    const double out = std::min(1.0, std::max(0.0, (seconds - t) / 0.4));
    const double wobble = 1.0 + 0.003 * std::sin(kTau * 4.5 * t);
    return in * out * (std::sin(kTau * hz * wobble * t) + 0.3 * std::sin(kTau * hz * 2.0 * t));
}

std::vector<Note> melody() {
    // Two halves of 32 beats. The note at beat 28 lasts three beats, which leaves beat 31 as a
    // rest before the second half.
    return {
        // A: C | Am | F | G | C | Am | F G | C
        {0, 1, 76},
        {1, 1, 79},
        {2, 0.5, 81},
        {2.5, 0.5, 79},
        {3, 1, 76},
        {4, 1, 72},
        {5, 1, 74},
        {6, 2, 76},
        {8, 1, 77},
        {9, 1, 81},
        {10, 0.5, 84},
        {10.5, 0.5, 81},
        {11, 1, 77},
        {12, 1.5, 79},
        {13.5, 0.5, 77},
        {14, 1, 76},
        {15, 1, 74},
        {16, 1, 76},
        {17, 1, 79},
        {18, 1, 84},
        {19, 0.5, 83},
        {19.5, 0.5, 81},
        {20, 1, 81},
        {21, 1, 79},
        {22, 2, 76},
        {24, 1, 77},
        {25, 1, 76},
        {26, 1, 74},
        {27, 1, 71},
        {28, 3, 72},
        // B: F | G | Em | Am | F | G | Dm G | C
        {32, 0.5, 81},
        {32.5, 0.5, 81},
        {33, 1, 84},
        {34, 1, 81},
        {35, 1, 77},
        {36, 0.5, 79},
        {36.5, 0.5, 79},
        {37, 1, 83},
        {38, 1, 79},
        {39, 1, 74},
        {40, 1, 76},
        {41, 1, 79},
        {42, 1, 83},
        {43, 1, 79},
        {44, 2, 81},
        {46, 2, 76},
        {48, 1, 77},
        {49, 1, 81},
        {50, 1, 84},
        {51, 1, 86},
        {52, 1, 83},
        {53, 1, 79},
        {54, 1, 74},
        {55, 1, 79},
        {56, 1, 77},
        {57, 1, 81},
        {58, 1, 79},
        {59, 1, 83},
        {60, 2, 84},
        {62, 1, 79},
        {63, 1, 76},
    };
}

// Roots of the chords, one per half bar, as MIDI notes in the bass octave, with the chord's
// third and fifth above.
struct Chord {
    int root;
    int third;
    int fifth;
};

std::vector<Chord> chords() {
    const Chord c = {48, 52, 55};
    const Chord am = {45, 48, 52};
    const Chord f = {41, 45, 48};
    const Chord g = {43, 47, 50};
    const Chord em = {40, 43, 47};
    const Chord dm = {38, 41, 45};
    // 32 entries of two beats each fill the 64 beats of the loop. An entry more or fewer would no
    // longer match the melody.
    return {c, c, am, am, f,  f,  g,  g,  c, c, am, am, f,  g, c, c,
            f, f, g,  g,  em, em, am, am, f, f, g,  g,  dm, g, c, c};
}

std::vector<float> mainTheme() {
    std::vector<float> loop(samplesFor(kLoopSeconds), 0.0f);
    for (const Note& n : melody()) {
        const double hz = midiToHz(n.pitch);
        const double held = n.length * kBeat;
        // Every note rings for 1.2 seconds beyond its written length, over the notes that follow.
        addLooped(loop, n.beat * kBeat, held + 1.2,
                  [hz, held](double t) { return 0.34 * marimba(hz, t, held); });
    }
    const std::vector<Chord> progression = chords();
    for (std::size_t half = 0; half < progression.size(); ++half) {
        const Chord chord = progression[half];
        const double start = half * 2.0 * kBeat;
        // Bass: root on the beat, fifth on the off-beat.
        const int pattern[] = {chord.root, chord.fifth - 12, chord.root, chord.fifth - 12};
        for (int i = 0; i < 4; ++i) {
            const double hz = midiToHz(pattern[i]);
            addLooped(loop, start + i * 0.5 * kBeat, 0.6,
                      [hz, i](double t) { return (i % 2 == 0 ? 0.3 : 0.18) * bass(hz, t); });
        }
        // The pad lasts 0.35 seconds beyond its chord and fades while the next one rises for the
        // same 0.35, so the chords melt together.
        const double seconds = 2.0 * kBeat + 0.35;
        // Third and fifth only, an octave up; the root is left to the bass.
        for (const int note : {chord.third + 12, chord.fifth + 12}) {
            const double hz = midiToHz(note);
            addLooped(loop, start, seconds,
                      [hz, seconds](double t) { return 0.045 * pad(hz, t, seconds); });
        }
    }
    // A soft shaker on the off-beats.
    Dice dice("Sounds/BGM/BGM_Main.mp3");
    // A single burst of noise, made once and shared by all the strokes of the shaker.
    std::vector<float> noise(samplesFor(0.06));
    for (float& s : noise) {
        s = static_cast<float>(dice.real(-1.0, 1.0));
    }
    for (int eighth = 0; eighth < kBars * 8; ++eighth) {
        // Even eighths fall on the beat and are skipped, which leaves 64 strokes, one after each
        // beat.
        if (eighth % 2 == 0) {
            continue;
        }
        addLooped(loop, eighth * 0.5 * kBeat, 0.06, [&noise](double t) {
            // Turns the time back into an index; the min holds it inside the buffer whatever the
            // rounding does.
            const std::size_t i = std::min(noise.size() - 1, samplesFor(t));
            // The difference between neighbouring samples weakens the low tones of the noise and
            // leaves the hiss.
            const double hiss = noise[i] - (i > 0 ? noise[i - 1] : 0.0f);
            return 0.025 * hiss * std::exp(-t * 60.0);
        });
    }
    // Comes after the mixing, as the sum of all voices may exceed 1. The edges are not softened
    // here: ramps would make a dip at the seam each time the tune repeats.
    normalise(loop, 0.7);
    return loop;
}

// ---- Effects -------------------------------------------------------------------------------

// A drop of water: a quick upward chirp that fades at once.
std::vector<float> tapPlip() {
    std::vector<float> out(samplesFor(0.16));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Climbs from 520 Hz towards 1620, most of the way within the first few hundredths of a
        // second.
        const double hz = 520.0 + 1100.0 * (1.0 - std::exp(-t / 0.018));
        // The phase is summed up step by step because the pitch changes all the time; multiplying
        // the current pitch by t would distort the glide.
        phase += kTau * hz / kSampleRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.035);
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.15 * std::sin(2.0 * phase)));
    }
    // Softening comes before normalise, so the peak is measured on the final shape.
    softenEdges(out);
    normalise(out, 0.8);
    return out;
}

// A button: a round pop that drops in pitch, with a tiny click on top.
std::vector<float> buttonPop() {
    std::vector<float> out(samplesFor(0.1));
    Dice dice("Sounds/SE/SE_Button.mp3");
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The mirror image of the drop: from 1030 Hz down towards 330.
        const double hz = 330.0 + 700.0 * std::exp(-t / 0.012);
        phase += kTau * hz / kSampleRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.022);
        // The click is gone after a few milliseconds. It is added outside the envelope, so it
        // doesn't wait for the tone to rise.
        const double click = dice.real(-1.0, 1.0) * std::exp(-t / 0.0015) * 0.5;
        out[i] = static_cast<float>(env * std::sin(phase) + click);
    }
    softenEdges(out);
    normalise(out, 0.8);
    return out;
}

// Sucked into the syringe: a bubbling slurp that rises, ending in a little pop.
std::vector<float> captureSlurp() {
    std::vector<float> out(samplesFor(0.62));
    Dice dice("Sounds/SE/SE_WF_Capture.mp3");
    double phase = 0.0;
    double noise = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double rise = std::min(1.0, t / 0.5);
        // Glides by equal ratios, which the ear hears as an even climb: 220 Hz at the start, about
        // 593 after 0.25 seconds, 1600 after 0.5. On top the pitch wavers by 9 percent, 24 times a
        // second.
        const double hz = 220.0 * std::pow(1600.0 / 220.0, rise) * (1.0 + 0.09 * std::sin(kTau * 24.0 * t));
        phase += kTau * hz / kSampleRate;
        // Keeps 85 percent of the previous value, which smooths the white noise into a duller
        // rush. The gurgle then swells it in step with the wavering pitch.
        noise = 0.85 * noise + 0.15 * dice.real(-1.0, 1.0);
        const double gurgle = 0.5 + 0.5 * std::sin(kTau * 24.0 * t);
        const double env = std::min(1.0, t / 0.03) * (t < 0.5 ? 1.0 : std::exp(-(t - 0.5) / 0.03));
        double s = env * (0.75 * std::sin(phase) + 0.6 * noise * gurgle);
        if (t > 0.5) {
            // The pop has its own clock from 0.5 seconds on and fills the remaining 0.12, while
            // the slurp fades under it.
            const double pt = t - 0.5;
            s += 0.8 * std::sin(kTau * (900.0 + 1400.0 * pt / 0.12) * pt) * std::exp(-pt / 0.03);
        }
        out[i] = static_cast<float>(s);
    }
    softenEdges(out);
    normalise(out, 0.8);
    return out;
}

// A sad fall: three sighing notes, the last one sliding down.
std::vector<float> deadFall() {
    const double noteSeconds = 0.3;
    const double starts[] = {0.0, noteSeconds, 2.0 * noteSeconds};
    // The first three of four notes; the fourth, 64, is set in the loop. Each is a semitone lower
    // than the one before, and all of them sound an octave below these numbers.
    const int pitches[] = {67, 66, 65};
    std::vector<float> out(samplesFor(1.5));
    for (int n = 0; n < 4; ++n) {
        const double start = n < 3 ? starts[n] : 3.0 * noteSeconds;
        // 0.95 leaves a short breath between the notes. The last starts at 0.9 seconds and lasts
        // 0.6, which fills the 1.5 seconds of the buffer.
        const double length = n < 3 ? noteSeconds * 0.95 : 0.6;
        const int pitch = n < 3 ? pitches[n] : 64;
        double phase = 0.0;
        const std::size_t first = samplesFor(start);
        for (std::size_t i = 0; i < samplesFor(length) && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double hz = midiToHz(pitch - 12) * (1.0 + 0.02 * std::sin(kTau * 5.5 * t));
            if (n == 3) {
                // Slides down to 0.5 to the power of 0.6, about 0.66 of the pitch, or some seven
                // semitones by the end.
                hz *= std::pow(0.5, t / length * 0.6);
            }
            phase += kTau * hz / kSampleRate;
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (length - t) / 0.08);
            const double tone = std::sin(phase) + 0.45 * std::sin(2.0 * phase) +
                                0.25 * std::sin(3.0 * phase) + 0.1 * std::sin(4.0 * phase);
            out[first + i] += static_cast<float>(env * tone);
        }
    }
    softenEdges(out);
    normalise(out, 0.75);
    return out;
}

}  // namespace

// The music stands first because the jobs are started in this order and it takes the longest. The
// paths must match the game's sound list, which checkCoverage compares.
std::vector<SoundRecipe> allSoundRecipes() {
    return {
        {"Sounds/BGM/BGM_Main.mp3", 128, mainTheme}, {"Sounds/SE/SE_Button.mp3", 96, buttonPop},
        {"Sounds/SE/SE_WF_Tap.mp3", 96, tapPlip},    {"Sounds/SE/SE_WF_Capture.mp3", 96, captureSlurp},
        {"Sounds/SE/SE_WF_Dead.mp3", 96, deadFall},
    };
}

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    // Writes the bytes lowest first, as WAV wants them, whatever the byte order of the machine.
    auto put32 = [&out](std::uint32_t v) {
        const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                               static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
        out.write(bytes, 4);
    };
    auto put16 = [&out](std::uint16_t v) {
        const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
        out.write(bytes, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more bytes of header plus the samples. 100 samples give
    // 200 bytes of data and 236 here.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    // Bytes per second, then bytes per sample, then bits per sample. All three follow from 16-bit
    // mono and must change together with it.
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    for (const float s : samples) {
        // A value beyond 1 would not fit into 16 bits and could turn into a loud crack.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Goes through the signed type first, so negative samples keep their bit pattern: -1 is
        // written as 0xffff.
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int bitrate) {
    const std::string rate = std::to_string(bitrate);
    // The arguments go to lame directly, without a shell, so a path with spaces stays one
    // argument.
    std::vector<std::string> arguments = {"lame", "--quiet", "--noreplaygain", "-m",        "m",
                                          "-b",   rate,      wav.string(),     mp3.string()};
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        // These pointers lead into the strings above, which must not be changed or destroyed
        // before the program is started. The list has to end with a null pointer.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // Looks for lame along the PATH and returns the error number itself instead of setting errno.
    const int spawned = posix_spawnp(&child, "lame", nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        if (spawned == ENOENT) {
            throw std::runtime_error("the MP3 encoder lame is missing; install the Debian package lame");
        }
        throw std::runtime_error(std::string("cannot run lame: ") + std::strerror(spawned));
    }
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. Waiting for this child alone
    // matters, because several threads may be encoding at once.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error(std::string("waiting for lame failed: ") + std::strerror(errno));
        }
    }
    // The exit code means something only after a normal exit, so that is asked first; a lame
    // killed by a signal counts as a failure too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("lame could not encode " + wav.string());
    }
}

}  // namespace assetgen
