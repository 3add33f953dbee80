// Reads an edition's screen manifest and every description it leads to (screen descriptions, atlas and
// font descriptions) through the framework, against one raw pugixml load of each of the same files, in
// interleaved rounds, and prints the median ratio of the two times.
//
//   parse_bench [-v] [ASSET_FOLDER] [ROUNDS]     (default: build/apps/assets_android, 21 rounds)
// -v also prints the number of files and the time of one load on each side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "framework/screendata/ScreenManifestData.h"
#include "kit/runtime/Log.h"

using namespace framework;

namespace {

constexpr int LOADS_PER_ROUND = 5;  // each side reads the whole set this many times a round

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const std::string MANIFEST = Statics::SCREEN_XML_FOLDER + ScreenManifestData::MANIFEST_FILE;

// What a side read in a round, kept until the round's time is taken: the game keeps what it reads, so
// neither side is timed freeing it.
struct Kept {
    std::vector<std::unique_ptr<ScreenManifestData>> manifests;
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
};

// One read of the manifest and every description, as the game reads them at start-up.
std::size_t kitLoad(Kept& kept) {
    auto manifest = std::make_unique<ScreenManifestData>();
    manifest->synchronousLoadXML(MANIFEST);
    const std::size_t n = manifest->ordered().size();
    kept.manifests.push_back(std::move(manifest));
    return n;
}

// One raw pugixml load of each file of the set.
std::size_t rawLoad(const std::vector<std::string>& files, Kept& kept) {
    std::size_t n = 0;
    for (const auto& f : files) {
        auto doc = std::make_unique<pugi::xml_document>();
        if (doc->load_file(f.c_str())) ++n;
        kept.documents.push_back(std::move(doc));
    }
    return n;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool verbose = argc > 1 && std::string(argv[1]) == "-v";
    if (verbose) {
        --argc;
        ++argv;
    }
    const std::filesystem::path folder =
        std::filesystem::absolute(argc > 1 ? argv[1] : "build/apps/assets_android").lexically_normal();
    const int rounds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 21;
    const std::filesystem::path root = folder.filename().empty() ? folder.parent_path() : folder;
    if (!std::filesystem::is_regular_file(root / MANIFEST)) {
        if (verbose)
        std::printf("parse_bench: no %s in %s\n", MANIFEST.c_str(), root.string().c_str());
        return 1;
    }
    kit::Log::inst().setEcho(false);
    Statics::ASSET_FOLDER = root.filename().string() + "/";
    Assets::setInstallRoot(root.parent_path());
    AppData::inst().stageSize(512, 384);
    AppData::inst().setContentScaleFactor(2);  // the driver's default window: the @2x variants

    // The set of files the framework reads, each once: the manifest, the screen descriptions and the
    // atlas and font descriptions they name.
    std::vector<std::string> files;
    {
        ScreenManifestData manifest;
        manifest.synchronousLoadXML(MANIFEST);
        std::set<std::string> seen;
        auto add = [&](const std::string& relative) {
            if (!relative.empty() && seen.insert(relative).second) files.push_back((root / relative).string());
        };
        add(MANIFEST);
        for (const auto& screen : manifest.ordered()) {
            add(screen->screenXmlPath());
            for (const auto& [id, atlas] : screen->textureAtlases())
                if (!atlas->isClip()) add(atlas->xmlPath());
            for (const auto& [id, font] : screen->fonts()) add(font->xmlPath());
        }
        kit::Log::inst().clear();
    }

    std::vector<double> ratios;
    double kitTotal = 0, rawTotal = 0;
    std::size_t sink = 0;
    for (int r = 0; r < rounds; ++r) {
        double kit = 0, raw = 0;
        // Alternate which side goes first, so neither always finds the caches warmer.
        for (int side = 0; side < 2; ++side) {
            const bool kitSide = (side == 0) == (r % 2 == 0);
            Kept kept;
            kept.manifests.reserve(LOADS_PER_ROUND);
            kept.documents.reserve(LOADS_PER_ROUND * files.size());
            const double t0 = seconds();
            for (int i = 0; i < LOADS_PER_ROUND; ++i) sink += kitSide ? kitLoad(kept) : rawLoad(files, kept);
            (kitSide ? kit : raw) = seconds() - t0;
            kit::Log::inst().clear();
        }
        if (r == 0) continue;  // a warm-up round
        ratios.push_back(kit / raw);
        kitTotal += kit;
        rawTotal += raw;
    }
    const double n = static_cast<double>(std::max<std::size_t>(1, ratios.size())) * LOADS_PER_ROUND;
    if (verbose)
        std::printf("parse_bench: %zu files in %s, %d rounds; kit %.2f ms, raw %.2f ms a load, %zu reads\n",
                 files.size(), root.string().c_str(), rounds, kitTotal / n * 1e3, rawTotal / n * 1e3, sink);
    std::printf("parse ratio kit/raw: %.2f\n", median(ratios));
    return 0;
}
