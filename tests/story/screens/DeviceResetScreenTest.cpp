/*
 * Builds each listed game, lets it run and takes a picture, then drops the textures and takes a
 * second one to prove that they are gone. A device reset event sent through SDL must bring back
 * the first picture. The order matters: no time may pass between the first and the last picture,
 * or movement on the screen would count as a difference.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureRegistry.h"
#include "kit/textures/TextureRoot.h"
#include "story/screens/ScreenManifest.h"
#include "story/screens/StoryScreenFixture.h"

// Shipped games drawn headless lose every texture with the render device; the reset makes them again and
// the screen looks as it did.
namespace story {
namespace {

struct Game {
    const char* edition;  // the built edition's folder
    const char* description;
    std::vector<const char*> folders;  // copied whole into the test assets
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Game.
void PrintTo(const Game& g, std::ostream* os) { *os << g.edition << "/" << g.description; }

class DeviceResetScreenTest : public storytest::StoryScreenFixture, public ::testing::WithParamInterface<Game> {
protected:
    void TearDown() override {
        // The game is null when the test was skipped, and TearDown runs all the same.
        if (game) game->dispose();
        game.reset();
        StoryScreenFixture::TearDown();
    }

    // Pixels whose colour differs by more than a rounding step in some channel.
    static int differing(const kit::Bitmap& a, const kit::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const kit::Rgba p = a.pixel(x, y), q = b.pixel(x, y);
                // A channel may be off by 2: 100 against 102 is equal, 100 against 103 differs.
                // Alpha is not compared.
                if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) ++n;
            }
        return n;
    }

    std::shared_ptr<framework::IScreen> game;
};

TEST_P(DeviceResetScreenTest, EveryPictureDrawsAgainAfterTheDeviceWasReset) {
    const Game& g = GetParam();
    const auto edition = builtEdition(g.edition);
    const bool copied = useShippedGame(edition, g.description);
    namespace fs = std::filesystem;
    for (const char* sub : g.folders)
        if (copied && fs::is_directory(edition / sub))
            fs::copy(edition / sub, fwtest::assetFolder() / sub,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!copied) GTEST_SKIP() << "the game is not built in " << g.edition;
    ScreenManifest::registerScreens();
    game = buildShippedGame(edition, g.description);
    ASSERT_TRUE(game);
    run(3);
    const kit::Bitmap before = runtime->screenshot();

    for (const auto& root : runtime->painter().renderer()->textureRegistry().liveRoots()) root->lose();
    const kit::Bitmap dropped = runtime->screenshot();
    // Guards the final comparison, which would also hold if no texture had been lost. More than a
    // quarter of the pixels must change.
    ASSERT_GT(differing(before, dropped), before.width() * before.height() / 4) << "the drop took the pictures";

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // SDL returns 1 for a queued event, 0 for one that was filtered out and a negative number for
    // an error.
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    runtime->pollEvents();  // the clock stays where it was, so the picture must be the same
    const kit::Bitmap after = runtime->screenshot();
    EXPECT_EQ(differing(before, after), 0);
    EXPECT_FALSE(kit::Log::inst().contains("could not be"));
}

INSTANTIATE_TEST_SUITE_P(ShippedGames, DeviceResetScreenTest,
                         ::testing::Values(Game{"assets_android_lite", "5_heal_bird_screen.xml", {}},
                                           Game{"assets_android", "15_raining_coins_screen.xml", {"font"}},
                                           Game{"assets_android", "11_free_chicken_screen.xml",
                                                {"gfx/free_chicken", "animation"}}),
                         [](const auto& info) {
                             // GoogleTest allows no dots in a test name, and names must be unique:
                             // "5_heal_bird_screen.xml" becomes "5healbirdscreen". The edition is
                             // not part of the name, so two entries need different descriptions.
                             std::string name = info.param.description;
                             name = name.substr(0, name.find('.'));
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace story
