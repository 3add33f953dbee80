// Reads an edition's screen manifest and every description it leads to (screen descriptions, atlas and
// font descriptions) through the framework, against one raw pugixml load of each of the same files, in
// interleaved rounds, and prints the median ratio of the two times.
//
// The game reads them once, at start-up, into a fresh heap; so by default each side of each round reads
// the whole set once in a child process of its own, forked from a parent that has given back the memory it
// freed. With --in-process every round reads the set several times in this process instead, into memory
// the previous round freed: a steady state the game never reaches, in which the many small items of the
// framework's side find a heap cut up by the previous round's frees.
//
//   parse_bench [-v] [--in-process] [ASSET_FOLDER] [ROUNDS]   (default: build/apps/assets_android, 61 rounds)
// -v also prints the number of files, the time of one read on each side and the ratio of the other method.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "framework/screendata/ScreenManifestData.h"
#include "kit/runtime/Log.h"

using namespace framework;

namespace {

constexpr int LOADS_PER_ROUND = 5;  // in process, each side reads the whole set this many times a round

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

// The seconds one side takes to read the set `loads` times; not above 0 when nothing was read.
double readSet(bool kitSide, const std::vector<std::string>& files, int loads) {
    Kept kept;
    kept.manifests.reserve(static_cast<std::size_t>(loads));
    kept.documents.reserve(static_cast<std::size_t>(loads) * files.size());
    std::size_t sink = 0;
    const double t0 = seconds();
    for (int i = 0; i < loads; ++i) sink += kitSide ? kitLoad(kept) : rawLoad(files, kept);
    const double t = seconds() - t0;
    kit::Log::inst().clear();
    return sink > 0 ? t : -1;  // what was read is freed after the time is taken
}

// One read of the set in a child process of its own, which reports its time and ends;
// not above 0 when the child failed.
double readSetInChild(bool kitSide, const std::vector<std::string>& files) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const double t = readSet(kitSide, files, 1);
        const bool sent = ::write(fds[1], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    double t = -1;
    if (pid < 0 || ::read(fds[0], &t, sizeof t) != static_cast<ssize_t>(sizeof t)) t = -1;
    ::close(fds[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return t;
}

struct Result {
    double ratio = 0, kitSeconds = 0, rawSeconds = 0;  // the median ratio; the mean time of one read
    bool ok = true;
};

Result measure(const std::vector<std::string>& files, int rounds, bool inProcess) {
    std::vector<double> ratios;
    double kitTotal = 0, rawTotal = 0;
    Result result;
    for (int r = 0; r < rounds; ++r) {
        double kit = 0, raw = 0;
        // Alternate which side goes first, so neither always finds the caches warmer.
        for (int side = 0; side < 2; ++side) {
            const bool kitSide = (side == 0) == (r % 2 == 0);
            const double t = inProcess ? readSet(kitSide, files, LOADS_PER_ROUND) : readSetInChild(kitSide, files);
            if (t <= 0) result.ok = false;
            (kitSide ? kit : raw) = t;
        }
        if (r == 0 || !result.ok) continue;  // a warm-up round
        ratios.push_back(kit / raw);
        kitTotal += kit;
        rawTotal += raw;
    }
    const double reads = static_cast<double>(std::max<std::size_t>(1, ratios.size())) * (inProcess ? LOADS_PER_ROUND : 1);
    result.ratio = ratios.empty() ? 0 : median(ratios);
    result.kitSeconds = kitTotal / reads;
    result.rawSeconds = rawTotal / reads;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false, inProcess = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-v")
            verbose = true;
        else if (a == "--in-process")
            inProcess = true;
        else
            args.push_back(a);
    }
    const std::filesystem::path folder =
        std::filesystem::absolute(!args.empty() ? args[0] : "build/apps/assets_android").lexically_normal();
    const int rounds = args.size() > 1 ? std::max(2, std::atoi(args[1].c_str())) : 61;
    const std::filesystem::path root = folder.filename().empty() ? folder.parent_path() : folder;
    if (!std::filesystem::is_regular_file(root / MANIFEST)) {
        std::fprintf(stderr, "parse_bench: no %s in %s\n", MANIFEST.c_str(), root.string().c_str());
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
    ::malloc_trim(0);  // the children start from a heap with no freed memory in it, as a new process does

    const Result result = measure(files, rounds, inProcess);
    if (!result.ok) {
        std::fprintf(stderr, "parse_bench: a read of %s failed\n", root.string().c_str());
        return 1;
    }
    if (verbose) {
        std::printf("parse_bench: %zu files in %s, %d rounds %s; kit %.2f ms, raw %.2f ms a read\n", files.size(),
                    root.string().c_str(), rounds, inProcess ? "in process" : "each in a new process",
                    result.kitSeconds * 1e3, result.rawSeconds * 1e3);
        const Result other = measure(files, rounds, !inProcess);
        std::printf("parse_bench: %s: ratio %.2f (kit %.2f ms, raw %.2f ms a read)\n",
                    inProcess ? "each in a new process" : "in process", other.ratio, other.kitSeconds * 1e3,
                    other.rawSeconds * 1e3);
    }
    std::printf("parse ratio kit/raw: %.2f\n", result.ratio);
    return 0;
}
