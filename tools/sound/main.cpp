// pomkins-sound <recipe.json> --out <file>
// Synthesises the recipe into <file>: OGG Vorbis for ".ogg", headerless 16-bit PCM at 44,100 Hz for ".wav",
// ".caf" and ".aif".
#include <filesystem>
#include <iostream>
#include <string>

#include "OutputSet.h"
#include "SoundWriter.h"
#include "Synth.h"
#include "ToolError.h"

namespace fs = std::filesystem;

// Rendering and encoding both finish before commit, so a bad recipe or path throws first. Usage
// faults return 2, failures in the try block return 1.
int main(int argc, char** argv)
{
    fs::path recipe;
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An --out with nothing after it falls through to the else branch and is taken as the
        // recipe. Unless an earlier --out set the path, out stays empty and the usage text
        // appears.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            recipe = arg;
        }
    }
    if (recipe.empty() || out.empty()) {
        std::cerr << "usage: pomkins-sound <recipe.json> --out <file.ogg | file.wav | file.caf | file.aif>\n";
        return 2;
    }
    try {
        const std::string path = out.string();
        const bool raw = tools::SoundWriter::isRawPath(path);
        if (!raw && out.extension() != ".ogg") {
            throw tools::ToolError(path + ": can only make .ogg, .wav, .caf or .aif files");
        }
        tools::Synth synth(recipe);
        const std::vector<float> samples = synth.render();
        tools::OutputSet outputs;
        // Only the OGG branch is passed the channel count and rate.
        outputs.add(out, raw ? tools::SoundWriter::rawPcm(samples)
                             : tools::SoundWriter::oggVorbis(samples, synth.channels(), tools::Synth::RATE,
                                                             synth.quality()));
        outputs.commit();
    } catch (const std::exception& e) {
        std::cerr << "pomkins-sound: " << e.what() << "\n";
        // The error_code overload keeps a failed removal from throwing out of this handler.
        std::error_code ec;
        fs::remove(out, ec);
        return 1;
    }
    return 0;
}
