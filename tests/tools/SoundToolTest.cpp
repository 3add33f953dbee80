/*
 * Runs the sound tool on small JSON recipes and checks the audio files it writes. Raw outputs are
 * read straight as 16-bit samples, while OGG outputs are decoded with vorbisfile, and both are
 * held to the exact frame count the recipe implies at 44100 frames a second. Further tests check
 * that a loop's end meets its start, and that a refused recipe gives a reason and leaves the
 * output folder empty.
 */
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "ToolFixture.h"

namespace tools_test {
namespace {

class SoundTool : public ToolFixture {
protected:
    fs::path tool = toolPath("sound", "pomkins-sound");
};

// CH is a placeholder, so this is not valid JSON until withChannels has replaced it. The noise
// runs from 0.1 to 0.2, inside the square tone, so the whole sound lasts 0.25 seconds.
const char* TAP = R"({"channels": CH, "tones": [
  {"wave": "square", "frequency": 440, "to": 880, "duration": 0.25},
  {"wave": "noise", "start": 0.1, "duration": 0.1, "gain": 0.2, "lowpass": 2000}]})";

// channels 0: the recipe does not say.
std::string withChannels(std::string text, int channels)
{
    if (channels == 0) {
        // 16 is the length of the searched text, including its comma and trailing space, so the
        // result starts with {"tones" and stays valid JSON.
        text.replace(text.find("\"channels\": CH, "), 16, "");
    } else {
        // The search is case-sensitive and so passes over "channels". A text without the
        // placeholder would make replace throw.
        text.replace(text.find("CH"), 2, std::to_string(channels));
    }
    return text;
}

TEST_F(SoundTool, RawFilesAreBareLittleEndianSamplesOfTheExactLength)
{
    // A quarter second is 11025 frames of two bytes per channel: 22050 bytes in mono, 44100 in
    // stereo. A header of even a few bytes would break the exact match.
    struct Case {
        const char* file;
        int channels;
        std::size_t bytes;
    } cases[] = {
        {"tap.wav", 1, static_cast<std::size_t>(0.25 * 44100) * 2 * 1},
        {"tap.caf", 2, static_cast<std::size_t>(0.25 * 44100) * 2 * 2},
        {"tap.aif", 1, static_cast<std::size_t>(0.25 * 44100) * 2 * 1},
        // Raw items are read as stereo unless they say otherwise, so that is the default.
        {"tap.wav", 0, static_cast<std::size_t>(0.25 * 44100) * 2 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path recipe = write("r.json", withChannels(TAP, c.channels));
        const RunResult r = run(tool, q(recipe) + " --out " + q(dir / "out" / c.file));
        ASSERT_EQ(r.status, 0) << r.output;
        const std::string bytes = read(dir / "out" / c.file);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_NE(bytes.substr(0, 4), "RIFF");
        // A sound starts from silence, not with a click.
        const auto first = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0])
                                                     | (static_cast<unsigned char>(bytes[1]) << 8));
        // The low byte comes first. 200 is under one percent of a 16-bit sample's full range.
        EXPECT_LT(std::abs(first), 200);
    }
}

TEST_F(SoundTool, OggDecodesToTheRecipeLength)
{
    struct Case {
        int channels;
        const char* recipe;
        // Frames count one sample per channel, so mono and stereo versions of a sound share the
        // number. The last case has a 0.1 second tone, but its stated duration of 0.5 sets the
        // length at 22050.
        long frames;
    } cases[] = {
        {1, nullptr, static_cast<long>(0.25 * 44100)},
        {2, nullptr, static_cast<long>(0.25 * 44100)},
        // A looped melody lasts whole bars: 7 beats at 120 per minute round up to 2 bars of 4 = 4 seconds.
        {2, R"({"channels": 2, "loop": true, "melody": {"tempo": 120, "notes": "C4 E4 G4 E4 F4+A4 G4:2"}})", 4 * 44100},
        {1, R"({"channels": 1, "duration": 0.5, "tones": [{"note": "A4", "duration": 0.1}]})", 44100 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const fs::path recipe = write("r.json", c.recipe ? c.recipe : withChannels(TAP, c.channels));
        const fs::path out = dir / "out/s.ogg";
        const RunResult r = run(tool, q(recipe) + " --out " + q(out));
        ASSERT_EQ(r.status, 0) << r.output;
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(out.c_str(), &vf), 0);
        EXPECT_EQ(ov_info(&vf, -1)->channels, c.channels);
        EXPECT_EQ(ov_info(&vf, -1)->rate, 44100);
        // This is the length the stream declares; the loop below decodes the samples and must
        // arrive at the same number.
        EXPECT_EQ(ov_pcm_total(&vf, -1), c.frames);
        long decoded = 0;
        char buffer[8192];
        int section = 0;
        long n = 0;
        // The arguments ask for little-endian, two-byte, signed samples. ov_read returns bytes, 0
        // at the end and a negative number on an error, which also ends the loop and leaves the
        // count short.
        while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
            decoded += n / (2 * c.channels);
        }
        EXPECT_EQ(decoded, c.frames);
        // This also closes the file that ov_fopen opened, before the next case writes to the same
        // path.
        ov_clear(&vf);
    }
}

// The tone runs from 0.4 to 0.7 in a loop of 0.5, so its last 0.2 seconds land on the first 8820
// samples.
TEST_F(SoundTool, ALoopEndsWhereItStarts)
{
    // The last note rings past the end; in a loop it wraps round, so the join has no jump.
    const fs::path recipe = write("loop.json", R"({"channels": 1, "loop": true, "duration": 0.5,
        "tones": [{"wave": "sine", "frequency": 300, "start": 0.4, "duration": 0.3}]})");
    ASSERT_EQ(run(tool, q(recipe) + " --out " + q(dir / "l.wav")).status, 0);
    const std::string bytes = read(dir / "l.wav");
    ASSERT_EQ(bytes.size(), 22050u * 2);
    auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i * 2])
                                         | (static_cast<unsigned char>(bytes[i * 2 + 1]) << 8));
    };
    const std::size_t last = bytes.size() / 2 - 1;
    EXPECT_NE(sample(100), 0);   // the wrapped tail sounds at the start
    // A full-scale 300 Hz sine moves by up to about 1400 between neighbouring samples, so 2000
    // allows an ordinary step across the join but not a large jump.
    EXPECT_LT(std::abs(sample(0) - sample(last)), 2000);
}

TEST_F(SoundTool, ABadRecipeFailsNamingTheFileAndReasonAndLeavesNoOutput)
{
    struct Case {
        const char* recipe;
        const char* reason;
        const char* out;
    } cases[] = {
        {R"({"tones": [)", "not valid JSON", "x.ogg"},
        {R"({"tones": [{"wave": "sqr"}]})", "\"wave\"", "x.ogg"},
        {R"({"channels": 3, "tones": [{}]})", "\"channels\"", "x.wav"},
        {R"({"melody": {"notes": "C4 H9"}})", "H9", "x.ogg"},
        {R"({})", "no tones", "x.ogg"},
        {R"({"tones": [{}]})", "can only make", "x.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        fs::remove_all(dir / "out");
        const fs::path recipe = write("bad.json", c.recipe);
        // The stale file stands at the very path the tool is asked to write, so the empty-folder
        // check below also proves its removal. The recipe lies outside that folder and is not
        // counted.
        write(std::string("out/") + c.out, "stale");
        const RunResult r = run(tool, q(recipe) + " --out " + q(dir / "out" / c.out));
        EXPECT_NE(r.status, 0);
        // For x.mp3 the fault is in the output name, not in the recipe, so the message need not
        // name the recipe file.
        if (std::string(c.out) != "x.mp3") {
            EXPECT_NE(r.output.find(recipe.string()), std::string::npos) << r.output;
        }
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_TRUE(filesIn(dir / "out").empty()) << ::testing::PrintToString(filesIn(dir / "out"));
    }
}

}  // namespace
}  // namespace tools_test
