/*
 * Gives each test a folder of its own, starts a command-line tool through the shell and hands back
 * its exit status and text. SetUp creates dir, write fills it, run starts a tool, read and filesIn
 * look at what came out, and TearDown removes the folder. checkDescriptionAlone chains these
 * steps, building a small game folder with its own manifest inside dir and running the asset
 * checker on it. The one piece of shared state is dir, so helpers that use it belong between SetUp
 * and TearDown.
 */
#pragma once
// Runs the built asset tools on fixtures written into a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace tools_test {

namespace fs = std::filesystem;

// A status of -1 means the pipe could not be opened or the tool did not exit by itself, for
// example when a signal ended it.
struct RunResult {
    int status = -1;
    std::string output;   // stdout and stderr together
};

inline fs::path toolPath(const std::string& folder, const std::string& name)
{
    return fs::path(POMKINS_BINARY_DIR) / "tools" / folder / name;
}

class ToolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names: "Editions/WaterDescriptionCheck" and
        // "PassesTheAssetCheck/0" become "Editions_WaterDescriptionCheck_PassesTheAssetCheck_0", a
        // single folder name.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        // The process id keeps test processes that run side by side apart; remove_all clears what
        // an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("pomkins_tools_" + name + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // With an error code remove_all reports failure without throwing, so a failed cleanup does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path write(const std::string& rel, const std::string& text) const
    {
        const fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a tool opens it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    static std::string read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static RunResult run(const fs::path& tool, const std::string& args)
    {
        RunResult r;
        std::string command = q(tool);
        command += ' ';
        // args reaches the shell unchanged, so one string can carry several arguments.
        command += args;
        command += " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return r;
        }
        char buffer[4096];
        std::size_t n = 0;
        // Output is drained to its end before pclose, otherwise a tool with much to say could
        // block on a full pipe.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            r.output.append(buffer, n);
        }
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // Runs pomkins-assetcheck on a folder holding only the edition's description file (and stand-ins for
    // the screens it leads to, by id), linked to the edition's pictures, sounds and skeletons.
    RunResult checkDescriptionAlone(const fs::path& edition, const std::string& description,
                                    const std::vector<std::string>& targets) const
    {
        const fs::path game = dir / "game";
        fs::create_directories(game / "screen_xml");
        for (const char* sub : {"gfx", "audio", "animation", "font"}) {
            if (fs::exists(edition / sub)) {
                fs::create_directory_symlink(edition / sub, game / sub);
            }
        }
        fs::copy_file(edition / "screen_xml" / description, game / "screen_xml" / description);
        std::string manifest = "<screens screens=\"story.screens.\"><s>" + description + "</s>";
        // The game after it follows the game table, so its stand-in is whatever "next_screen" names.
        std::vector<std::string> standIns = targets;
        {
            std::ifstream in(edition / "screen_xml" / description);
            std::stringstream text;
            text << in.rdbuf();
            const std::string xml = text.str();
            const std::string key = "<item id=\"next_screen\" target=\"";
            // Moves past the key and takes the text up to the closing quote; an id already among
            // the targets is not listed twice.
            if (auto at = xml.find(key); at != std::string::npos) {
                at += key.size();
                const std::string next = xml.substr(at, xml.find('"', at) - at);
                if (std::find(standIns.begin(), standIns.end(), next) == standIns.end()) standIns.push_back(next);
            }
        }
        for (const auto& id : standIns) {
            write("game/screen_xml/" + id + ".xml", "<screen id=\"" + id + "\"/>");
            manifest += "<s>" + id + ".xml</s>";
        }
        write("game/screen_xml/_screen_manifest.xml", manifest + "</screens>");
        return run(toolPath("assetcheck", "pomkins-assetcheck"), game.string());
    }

    static std::string q(const fs::path& p)
    {
        std::string quoted(1, '\'');
        quoted += p.string();
        quoted += '\'';
        return quoted;
    }

    // Every regular file below the folder (temporary leftovers included), relative to it.
    std::vector<std::string> filesIn(const fs::path& folder) const
    {
        std::vector<std::string> out;
        if (fs::exists(folder)) {
            for (const auto& e : fs::recursive_directory_iterator(folder)) {
                if (e.is_regular_file()) {
                    out.push_back(fs::relative(e.path(), folder).string());
                }
            }
        }
        // Directory iteration has no fixed order, so sorting lets tests compare the list directly.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir;
};

}  // namespace tools_test
