/*
 * Reads a sound recipe into a flat list of tones and mixes them into float samples. The
 * constructor does the checking: single tones go through readTone, and readMelody breaks note text
 * into more tones of the same kind, so render needs to know only tones. The length comes from the
 * recipe or from the tones and melodies, and is fixed before rendering. render then adds up the
 * tones in list order, applies the gain and clamps the result.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <iostream>
#include <sstream>

#include "ToolError.h"

namespace tools {

namespace {

// Frequency of a note name such as "A4", "C#5" or "Eb3" (A4 = 440 Hz); negative when it is no note name.
double noteFrequency(const std::string& name)
{
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (name.size() < 2) {
        return -1;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return -1;
    }
    // An accidental may step outside the octave: "Cb4" gives semitone -1 and so number 59, the
    // same as B3.
    int semitone = SEMITONES[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) {
        return -1;
    }
    // stoi would stop quietly at the first odd character and read "4x" as 4, so other characters
    // are refused beforehand.
    const std::string octaveText = name.substr(i);
    if (octaveText.find_first_not_of("-0123456789") != std::string::npos) {
        return -1;
    }
    const int octave = std::stoi(octaveText);
    // Numbers follow MIDI, where A4 is (4 + 1) * 12 + 9 = 69 and gives 440 Hz; C5 is 72 and gives
    // about 523.25 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double envelopeAt(const Synth::Envelope& e, double t, double duration)
{
    double a = e.attack, d = e.decay, r = e.release;
    const double total = a + d + r;
    // Stages too long for the tone shrink in proportion. With attack 0.05, decay 0.05 and release
    // 0.1 in a tone of 0.1 seconds, k is 0.5 and they become 0.025, 0.025 and 0.05.
    if (total > duration && total > 0) {
        const double k = duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    auto level = [&](double u) {
        if (u < a) {
            return a > 0 ? u / a : 1.0;
        }
        if (u < a + d) {
            // Reached only when u lies between a and a + d, so d is above zero here and the
            // division holds.
            return 1.0 - (1.0 - e.sustain) * (u - a) / d;
        }
        return e.sustain;
    };
    const double releaseStart = duration - r;
    if (t < releaseStart) {
        return level(t);
    }
    // The release falls in a straight line from the level reached when it begins, so there is no
    // step at that moment.
    return r > 0 ? level(releaseStart) * std::max(0.0, (duration - t) / r) : 0.0;
}

// Smooths the jumps of square and saw waves so that high notes do not alias into whistles.
double polyBlep(double t, double dt)
{
    // t is the phase from 0 to 1 and dt the phase step of one sample; only samples within one step
    // of the jump are changed. At t = 0 the result is -1, which turns a square's 1 into 0, the
    // middle of the jump, and at t = dt it has faded to 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Synth::Synth(const std::filesystem::path& recipeFile) : _file(recipeFile)
{
    const nlohmann::json doc = Recipe::load(recipeFile);
    const Recipe recipe(recipeFile, doc);
    _channels = recipe.integer("channels", 2);
    if (_channels != 1 && _channels != 2) {
        recipe.fail("\"channels\" must be 1 or 2");
    }
    _gain = recipe.number("gain", 1.0);
    _quality = recipe.number("quality", 0.4);
    if (_quality < -0.1 || _quality > 1.0) {
        recipe.fail("\"quality\" must be between -0.1 and 1");
    }
    _loop = recipe.flag("loop", false);
    _normalize = recipe.flag("normalize", false);
    _seed = static_cast<unsigned>(recipe.integer("seed", 1));

    // end is where the last tone stops sounding; loopEnd is where the longest melody completes its
    // last bar, which can be later.
    double end = 0;
    double loopEnd = 0;
    if (recipe.has("tones")) {
        const nlohmann::json& list = recipe.child("tones");
        if (!list.is_array()) {
            recipe.fail("\"tones\" must be a list");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Tone tone;
            readTone(recipe.sub(list[i], "tones[" + std::to_string(i) + "]"), tone);
            _tones.push_back(tone);
        }
    }
    if (recipe.has("melody")) {
        readMelody(recipe.sub(recipe.child("melody"), "melody"), loopEnd);
    }
    if (recipe.has("melodies")) {
        const nlohmann::json& list = recipe.child("melodies");
        if (!list.is_array()) {
            recipe.fail("\"melodies\" must be a list");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            readMelody(recipe.sub(list[i], "melodies[" + std::to_string(i) + "]"), loopEnd);
        }
    }
    for (const Tone& t : _tones) {
        end = std::max(end, t.start + t.duration);
    }
    // A given "duration" comes first. Without it, a loop with a melody lasts to the end of the
    // bar, so the gap after the last note is kept, and other sounds stop with their last tone.
    double duration = recipe.number("duration", _loop && loopEnd > 0 ? loopEnd : end);
    // Written as a negation so that a NaN is refused as well.
    if (!(duration > 0) || duration > 600) {
        recipe.fail(recipe.has("duration") ? "\"duration\" must be above 0 and at most 600 seconds"
                                           : "the recipe has no tones or notes");
    }
    _frames = static_cast<std::size_t>(std::llround(duration * RATE));
    // The small slack keeps rounding in the sums from marking a sound as cut short when it ends
    // exactly on time.
    _truncated = end > duration + 1e-9;
}

// Fields missing from the node keep the value the tone already has, so the caller sets the
// defaults; readMelody relies on this for its own wave and gain.
void Synth::readTone(const Recipe& node, Tone& tone) const
{
    tone.wave = node.text("wave", tone.wave);
    if (node.has("type")) {
        const std::string type = node.text("type");
        // "noise" replaces any "wave" given, while "tone" and "chirp" leave the wave as it is.
        if (type == "noise") {
            tone.wave = "noise";
        } else if (type != "tone" && type != "chirp") {
            node.fail("\"type\" must be tone, chirp or noise");
        }
    }
    static const char* WAVES[] = {"sine", "square", "triangle", "saw", "noise"};
    if (std::none_of(std::begin(WAVES), std::end(WAVES), [&](const char* w) { return tone.wave == w; })) {
        node.fail("\"wave\" must be sine, square, triangle, saw or noise");
    }
    tone.start = node.number("start", tone.start);
    tone.duration = node.number("duration", tone.duration);
    if (tone.start < 0 || !(tone.duration > 0)) {
        node.fail("\"start\" must be 0 or more and \"duration\" above 0");
    }
    if (node.has("note")) {
        tone.frequency = noteFrequency(node.text("note"));
        if (tone.frequency <= 0) {
            node.fail("\"note\" is no note name like \"A4\" or \"C#5\"");
        }
    }
    // The note's frequency is only the default here, so an explicit "frequency" overrides "note".
    tone.frequency = node.number("frequency", tone.frequency);
    tone.to = node.number("to", tone.to);
    const std::string glide = node.text("glide", tone.expGlide ? "exp" : "linear");
    if (glide != "exp" && glide != "linear") {
        node.fail("\"glide\" must be exp or linear");
    }
    tone.expGlide = glide == "exp";
    // A "to" of 0 is allowed and means no glide. The starting frequency must be above 0 because
    // the exponential glide divides by it. The upper limit is half the sample rate, the highest
    // frequency the samples can hold.
    if (tone.frequency <= 0 || tone.frequency > RATE / 2 || tone.to < 0 || tone.to > RATE / 2) {
        node.fail("frequencies must be between 0 and 22050 Hz");
    }
    tone.gain = node.number("gain", tone.gain);
    // Pan and duty outside their range are pulled in without an error. The duty limits leave both
    // halves of a square wave some length.
    tone.pan = std::clamp(node.number("pan", tone.pan), -1.0, 1.0);
    tone.duty = std::clamp(node.number("duty", tone.duty), 0.05, 0.95);
    tone.lowpass = node.number("lowpass", tone.lowpass);
    if (node.has("envelope")) {
        const Recipe env = node.sub(node.child("envelope"), "envelope");
        tone.envelope.attack = std::max(0.0, env.number("attack", tone.envelope.attack));
        tone.envelope.decay = std::max(0.0, env.number("decay", tone.envelope.decay));
        tone.envelope.sustain = std::clamp(env.number("sustain", tone.envelope.sustain), 0.0, 1.0);
        tone.envelope.release = std::max(0.0, env.number("release", tone.envelope.release));
    }
}

// A melody: "notes" like "C4 E4:0.5 G4+C5:2 r:1" (name, optional ":beats", "+" for a chord, "r" a rest).
void Synth::readMelody(const Recipe& node, double& loopEnd)
{
    Tone voice;
    voice.wave = "triangle";
    voice.gain = 0.3;
    readTone(node, voice);   // wave, gain, pan, envelope ... shared by every note
    const double tempo = node.number("tempo", 120);
    const double beatsPerBar = node.number("beatsPerBar", 4);
    // The share of each step that sounds. At tempo 120 a beat is 0.5 seconds, so with 0.9 a
    // one-beat note lasts 0.45 and the next still starts at 0.5.
    const double legato = std::clamp(node.number("legato", 0.9), 0.05, 1.0);
    const int repeat = node.integer("repeat", 1);
    if (tempo <= 0 || beatsPerBar <= 0 || repeat < 1) {
        node.fail("\"tempo\", \"beatsPerBar\" and \"repeat\" must be above 0");
    }
    const double beat = 60.0 / tempo;
    const double start = node.number("start", 0);
    std::istringstream words(node.text("notes"));
    struct Step {
        std::vector<double> freqs;
        double beats;
    };
    std::vector<Step> steps;
    std::string word;
    double totalBeats = 0;
    while (words >> word) {
        Step step{{}, 1.0};
        const std::size_t colon = word.find(':');
        if (colon != std::string::npos) {
            char* endp = nullptr;
            const std::string beatsText = word.substr(colon + 1);
            step.beats = std::strtod(beatsText.c_str(), &endp);
            // Refuses "E4:" with no number, "E4:0.5x" with text after it, and beats of zero or
            // less.
            if (endp == beatsText.c_str() || *endp != '\0' || !(step.beats > 0)) {
                node.fail("\"" + word + "\": the beats after ':' must be a number above 0");
            }
            word.erase(colon);
        }
        // A rest keeps an empty frequency list, so it adds no tones but still counts its beats and
        // moves the time on.
        if (word != "r" && word != "-") {
            std::istringstream chord(word);
            std::string name;
            // The beats are already cut off, so "G4+C5:2" arrives as "G4+C5" and yields two
            // frequencies in one step.
            while (std::getline(chord, name, '+')) {
                const double f = noteFrequency(name);
                if (f <= 0) {
                    node.fail("\"" + name + "\" is no note name like \"A4\", \"C#5\" or \"r\"");
                }
                step.freqs.push_back(f);
            }
        }
        totalBeats += step.beats;
        steps.push_back(step);
    }
    if (steps.empty()) {
        node.fail("\"notes\" holds no notes");
    }
    double t = start;
    for (int r = 0; r < repeat; ++r) {
        for (const Step& step : steps) {
            for (double f : step.freqs) {
                // The notes of a chord are separate tones with the same start. The copy also
                // carries "start", "duration" and pitch fields read from the melody node, so those
                // are set again for each note.
                Tone note = voice;
                note.start = t;
                note.duration = step.beats * beat * legato;
                note.frequency = f;
                note.to = 0;
                _tones.push_back(note);
            }
            // Moves on by the full step, not by the shortened note, so legato does not change the
            // tempo.
            t += step.beats * beat;
        }
    }
    // A loop lasts whole bars, so the rhythm carries on across the join.
    const double bars = std::ceil(totalBeats * repeat / beatsPerBar - 1e-9);
    // Seven beats at four per bar round up to two bars, which is 4 seconds at tempo 120. The
    // maximum lets the longest of several melodies set the loop.
    loopEnd = std::max(loopEnd, start + bars * beatsPerBar * beat);
}

std::vector<float> Synth::render() const
{
    const std::size_t n = _frames;
    std::vector<double> mix(n * static_cast<std::size_t>(_channels), 0.0);
    // One generator runs on through all noise tones in list order, so the same recipe gives the
    // same noise, while reordering such tones changes it.
    std::uint32_t noiseState = _seed * 2654435761u + 12345u;
    for (const Tone& tone : _tones) {
        const auto first = static_cast<std::size_t>(std::llround(tone.start * RATE));
        const auto count = static_cast<std::size_t>(std::llround(tone.duration * RATE));
        // Panning only lowers the far side: at 0.5 the left gets 0.5 and the right stays at 1, and
        // in the centre both are at full level. A mono mix uses neither factor.
        const double left = _channels == 2 ? std::min(1.0, 1.0 - tone.pan) : 1.0;
        const double right = std::min(1.0, 1.0 + tone.pan);
        // Coefficient of a one-pole low-pass filter. Without a cutoff it is 1, and the filter then
        // passes each value through unchanged.
        const double lowpassK = tone.lowpass > 0 ? 1.0 - std::exp(-2 * std::numbers::pi * tone.lowpass / RATE) : 1.0;
        double phase = 0;
        double filtered = 0;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = first + i;
            // In a loop, whatever runs past the end is mixed into the beginning, so tails carry
            // across the join; otherwise the tone is cut here.
            if (at >= n) {
                if (!_loop) {
                    break;
                }
                at %= n;
            }
            const double t = static_cast<double>(i) / RATE;
            const double u = tone.duration > 0 ? t / tone.duration : 0;
            double f = tone.frequency;
            if (tone.to > 0) {
                // Halfway from 200 to 800 Hz, the exponential glide is at 400 and the linear one
                // at 500.
                f = tone.expGlide ? tone.frequency * std::pow(tone.to / tone.frequency, u)
                                  : tone.frequency + (tone.to - tone.frequency) * u;
            }
            const double dt = f / RATE;
            double v = 0;
            if (tone.wave == "sine") {
                v = std::sin(2 * std::numbers::pi * phase);
            } else if (tone.wave == "square") {
                v = phase < tone.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // The square falls where the phase passes duty. Shifting the phase puts that edge
                // at 0 for polyBlep, and the correction is subtracted because the jump goes down.
                v -= polyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
            } else if (tone.wave == "triangle") {
                // Runs from -1 at phase 0 up to 1 at 0.5 and back; having no jumps, it needs no
                // polyBlep.
                v = 1.0 - 4.0 * std::fabs(phase - 0.5);
            } else if (tone.wave == "saw") {
                v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
            } else {
                noiseState ^= noiseState << 13;
                noiseState ^= noiseState >> 17;
                noiseState ^= noiseState << 5;
                // Maps the full 32-bit range onto -1 to 1.
                v = static_cast<double>(noiseState) / 2147483647.5 - 1.0;
            }
            filtered += lowpassK * (v - filtered);
            v = filtered * tone.gain * envelopeAt(tone.envelope, t, tone.duration);
            // The phase is summed step by step rather than computed from t, so it stays continuous
            // while a glide changes the frequency. Dropping the whole part keeps it below 1, as
            // the wave formulas expect.
            phase += dt;
            phase -= std::floor(phase);
            if (_channels == 1) {
                mix[at] += v;
            } else {
                mix[at * 2] += v * left;
                mix[at * 2 + 1] += v * right;
            }
        }
    }
    double scale = _gain;
    if (_normalize) {
        double peak = 0;
        for (double v : mix) {
            peak = std::max(peak, std::fabs(v));
        }
        // Makes the loudest sample equal to the gain: a peak of 2 with gain 0.8 gives 0.4. Silence
        // skips the division by zero.
        scale = peak > 0 ? _gain / peak : 1.0;
    }
    // A sound cut short by its duration fades out over its last milliseconds instead of ending in a click.
    if (!_loop && _truncated) {
        // RATE / 200 samples are 5 milliseconds; a shorter sound fades over its whole length.
        const std::size_t fade = std::min<std::size_t>(n, RATE / 200);
        for (std::size_t i = 0; i < fade; ++i) {
            const double k = static_cast<double>(i) / static_cast<double>(fade);
            for (int c = 0; c < _channels; ++c) {
                // Counts backwards from the last frame, which gets factor 0, and the factor grows
                // towards the start of the fade.
                mix[(n - 1 - i) * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(c)] *= k;
            }
        }
    }
    std::vector<float> out(mix.size());
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double v = mix[i] * scale;
        // Counted per channel value before clamping. Clipping leads to a warning and not to a
        // failure, so the clamped sound is still returned.
        clipped += std::fabs(v) > 1.0 ? 1 : 0;
        out[i] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }
    if (clipped > 0) {
        std::cerr << "pomkins-sound: " << _file.string() << ": warning: " << clipped
                  << " samples clipped; lower \"gain\"\n";
    }
    return out;
}

}  // namespace tools
