/*
 * Prepares everything a story game needs to be built in a test. SetUp writes small generated
 * atlases and sounds into the test asset folder, copies the shipped particle descriptions, opens a
 * fresh progress store and registers the game class with the factory; TearDown undoes the shared
 * parts. Games then come either from the fixture description, whose text a test may edit first, or
 * from a built edition, whose files must be copied in before the game is built. In each case the
 * description is written as an asset, parsed into ScreenData and handed to the factory.
 */
#include "story/screens/StoryScreenFixture.h"

#include "kit/xml/XmlDocument.h"

#include "framework/app/MainClock.h"
#include "kit/core/Juggler.h"
#include "kit/display/Stage.h"
#include "kit/xml/XmlDocument.h"

#include <unistd.h>

namespace storytest {

namespace {

struct Tex { const char* name; int w, h; };

// One atlas per shared folder, every picture cut from the top-left corner of one plain sheet.
void writeAtlas(const std::string& name, std::initializer_list<Tex> textures) {
    // The regions overlap, which does no harm on a plain sheet. The sheet must be at least as
    // large as the largest region: the ground needs the full 512 pixels of width.
    kit::Bitmap sheet(512, 512, kit::Rgba{200, 120, 40, 255});
    fwtest::writeAsset("gfx/" + name + ".png", "");
    // A failed assertion leaves this helper but not its caller; the rest of SetUp still runs and
    // the test is marked as failed.
    ASSERT_TRUE(sheet.savePng((fwtest::assetFolder() / ("gfx/" + name + ".png")).string()));
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">\n";
    for (const auto& t : textures)
        xml += "  <SubTexture name=\"" + std::string(t.name) + "\" x=\"0\" y=\"0\" width=\"" + std::to_string(t.w) +
               "\" height=\"" + std::to_string(t.h) + "\"/>\n";
    fwtest::writeAsset("gfx/" + name + ".xml", xml + "</TextureAtlas>");
}

void writeSharedAtlases() {
    writeAtlas("game", {{"ground", 512, 84}, {"goal", 60, 60}, {"star", 32, 32}});
    writeAtlas("lightbox", {{"star", 32, 32}, {"ray", 48, 250}, {"night_sky", 64, 48}, {"lb_cloud1", 70, 36},
                            {"lb_cloud2", 90, 40}, {"lb_cloud3", 100, 44}, {"lb_cloud4", 110, 48},
                            {"lb_cloud5", 120, 52}, {"lb_cloud6", 130, 56}, {"lb_cloud7", 140, 62},
                            {"lb_cloud8", 80, 40}, {"lb_cloud9", 100, 50}, {"lightbox_bg_circle", 180, 180},
                            {"icon_filled", 136, 136}, {"icon_shape", 136, 136}});
    // The lightbox atlas without its star, for the description that names it instead.
    writeAtlas("nostar", {{"ray", 48, 250}, {"icon_filled", 136, 136}, {"icon_shape", 136, 136}});
    writeAtlas("settings", {{"settings", 40, 40}, {"settings_panel", 280, 150}, {"icon_snd_on", 56, 56},
                            {"icon_snd_off", 56, 56}, {"btn_home", 56, 56}, {"btn_replay", 56, 56},
                            {"btn_close", 36, 36}, {"lightbox_home", 60, 60}, {"lightbox_replay", 60, 60},
                            {"lightbox_next", 60, 60}});
    // Six colours with eight parts each make 48 regions, named like "lb_green_body". The lightbox
    // test relies on both numbers: it expects six pomkins with eight children each.
    std::string pomkins = "<TextureAtlas imagePath=\"pomkins.png\">\n";
    for (const char* c : {"green", "pink", "yellow", "red", "purple", "blue"}) {
        struct Part { const char* suffix; int w, h; } parts[] = {
            {"body", 100, 100}, {"eyes_open", 56, 28}, {"eyes_mid", 56, 28}, {"blink", 56, 28},
            {"eyes_up", 56, 28}, {"eyes_mid_up", 56, 28}, {"mouth_smile", 30, 20}, {"mouth_o", 30, 20}};
        for (const auto& p : parts)
            pomkins += "  <SubTexture name=\"lb_" + std::string(c) + "_" + p.suffix + "\" x=\"0\" y=\"0\" width=\"" +
                       std::to_string(p.w) + "\" height=\"" + std::to_string(p.h) + "\"/>\n";
    }
    // A 128 pixel square is enough here, as the largest part is the 100 by 100 body.
    kit::Bitmap sheet(128, 128, kit::Rgba{90, 200, 90, 255});
    fwtest::writeAsset("gfx/pomkins.png", "");
    ASSERT_TRUE(sheet.savePng((fwtest::assetFolder() / "gfx/pomkins.png").string()));
    fwtest::writeAsset("gfx/pomkins.xml", pomkins + "</TextureAtlas>");
}

void writeSounds() {
    // Just 4000 zero bytes without a WAV header. The tests ask whether "music" is playing, not
    // what it sounds like.
    fwtest::writeAsset("audio/fixture/music.wav", std::string(4000, '\0'));
    // The shipped win sound when the build made it; the description's item is an OGG file.
    std::ifstream win(std::string(POMKINS_BINARY_DIR) + "/assets_made/common/audio/shared/win.ogg", std::ios::binary);
    // If the file could not be opened, nothing is read and an empty win.ogg is written, so the
    // asset exists either way.
    std::stringstream bytes;
    bytes << win.rdbuf();
    fwtest::writeAsset("audio/shared/win.ogg", bytes.str());
}

// Copies a file from the source tree under the same relative path. A missing source is not
// reported here: it leaves an empty asset, which shows up later in whatever reads it.
void copyShipped(const std::string& relative) {
    std::ifstream in(std::string(POMKINS_SOURCE_DIR) + "/assets/common/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fwtest::writeAsset(relative, bytes.str());
}

}  // namespace

// A screen counts as running while the main clock holds its juggler. Without a main clock it
// counts as paused.
bool FixtureGame::paused() const {
    auto main = framework::MainClock::get();
    return !main || !main->contains(juggler.get());
}

void StoryScreenFixture::SetUp() {
    fwtest::ScreenFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before its runtime and folders are used.
    if (HasFatalFailure()) return;
    writeSharedAtlases();
    writeSounds();
    copyShipped("particles/star_burst.pex");
    copyShipped("particles/lightbox_stars.pex");
    // The process id keeps test processes that run side by side out of each other's store. The
    // folder is emptied first, so progress left by an earlier run cannot unlock or complete a
    // game.
    storeDir = fwtest::assetFolder().parent_path() / ("store_" + std::to_string(::getpid()));
    std::filesystem::remove_all(storeDir);
    std::filesystem::create_directories(storeDir);
    story::PKData::Options options;
    options.storeFolder = storeDir;
    // The log lies inside the store folder, where analyticsText reads it and where TearDown
    // removes it along with the progress.
    options.analytics = std::make_shared<kit::AnalyticsClient>(storeDir / "analytics.jsonl");
    progress = std::make_shared<story::PKData>(options);
    // Screens and tests share this one store, so a test sees through progress what a screen has
    // saved. It must be in place before a game is built.
    framework::AppData::inst().userData = progress;
    // The name is the prefix "story.screens." given to build and to the manifest, followed by the
    // type written in the description.
    framework::ScreenFactory::registerClass<FixtureGame>("story.screens.FixtureGame");
    runtime->stage()->addChild(holder);
    framework::SndMgr::inst().setMuted(false);
}

void StoryScreenFixture::TearDown() {
    // The sound manager is shared by all tests and keeps its mute beyond a screen, so a test that
    // mutes must not silence the next one.
    framework::SndMgr::inst().setMuted(false);
    // TearDown also runs after a SetUp that failed early, when holder may not have been made.
    if (holder) holder->removeFromParent();
    // Both references to the store are let go before its folder is deleted.
    framework::AppData::inst().userData.reset();
    progress.reset();
    std::filesystem::remove_all(storeDir);
    fwtest::ScreenFixture::TearDown();
}

std::string StoryScreenFixture::fixtureText() {
    std::ifstream in(std::string(POMKINS_SOURCE_DIR) + "/tests/story/fixtures/fixture_game.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file name is the same on each call, so a second description in one test overwrites the
// first. ScreenData objects parsed earlier are separate objects.
std::shared_ptr<framework::ScreenData> StoryScreenFixture::description(const std::function<void(std::string&)>& edit) {
    std::string xml = fixtureText();
    if (edit) edit(xml);
    fwtest::writeAsset("screen_xml/plant_beans.xml", xml);
    auto d = std::make_shared<framework::ScreenData>();
    d->synchronousLoadXML("screen_xml/plant_beans.xml");
    return d;
}

// Gives null when the factory made nothing or another class. The failure recorded here is not
// fatal, so callers assert the pointer before they use it.
std::shared_ptr<FixtureGame> StoryScreenFixture::makeGame(const std::function<void(std::string&)>& edit) {
    auto screen = build(description(edit), "story.screens.");
    auto game = std::dynamic_pointer_cast<FixtureGame>(screen);
    EXPECT_TRUE(game) << "the factory did not make the fixture game";
    return game;
}

// Begins and ends the touch at one point with no frame between. The id moves on each time, so two
// taps are never taken for one touch.
void StoryScreenFixture::tap(double x, double y) {
    auto& touches = runtime->touchProcessor();
    touches.beginTouch(touchId, x, y);
    touches.endTouch(touchId, x, y);
    ++touchId;
}

// Reads the file anew on each call, so events logged since the last call are included. A file that
// does not exist gives an empty text.
std::string StoryScreenFixture::analyticsText() const {
    std::ifstream in(storeDir / "analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
std::filesystem::path builtLite() { return std::filesystem::path(POMKINS_BINARY_DIR) / "apps" / "assets_android_lite"; }
}  // namespace

// The check comes before any copying, so false leaves the asset folder untouched and the caller
// can skip the test. A listed folder that the build lacks makes fs::copy throw. The description
// itself is not copied: buildBuiltGame writes it.
bool StoryScreenFixture::useBuiltGame(const std::string& description, std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(builtLite() / "screen_xml" / description)) return false;
    for (const char* sub : folders) {
        fs::create_directories(fwtest::assetFolder() / sub);
        fs::copy(builtLite() / sub, fwtest::assetFolder() / sub,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return true;
}

std::filesystem::path StoryScreenFixture::builtEdition(const std::string& folder) {
    return std::filesystem::path(POMKINS_BINARY_DIR) / "apps" / folder;
}

bool StoryScreenFixture::useShippedGame(const std::filesystem::path& edition, const std::string& description) {
    namespace fs = std::filesystem;
    kit::XmlDocument doc;
    if (!fs::is_regular_file(edition / "screen_xml" / description) ||
        !doc.loadFile((edition / "screen_xml" / description).string()).ok)
        return false;
    auto copy = [&](const std::string& rel) {
        // Not every atlas needs every density, so a file the edition lacks is passed over without
        // a failure.
        if (!fs::is_regular_file(edition / rel)) return;
        fs::create_directories((fwtest::assetFolder() / rel).parent_path());
        fs::copy_file(edition / rel, fwtest::assetFolder() / rel, fs::copy_options::overwrite_existing);
    };
    for (const auto& atlas : doc.root().child("textures").children()) {
        const std::string xml = "gfx/" + atlas.text();
        const std::string stem = xml.size() > 4 ? xml.substr(0, xml.size() - 4) : xml;
        for (const char* density : {"", "@2x", "@4x"}) {
            copy(stem + density + ".xml");
            copy(stem + density + ".png");
        }
    }
    for (const auto& sound : doc.root().child("audio").children()) copy("audio/" + sound.text());
    return true;
}

// Use this rather than useShippedGame when a game needs files its description does not name.
// Existing assets of the same name are overwritten, others stay.
bool StoryScreenFixture::useShippedFolders(const std::filesystem::path& edition, const std::string& description,
                                           std::initializer_list<const char*> folders) {
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(edition / "screen_xml" / description)) return false;
    for (const char* sub : folders) {
        fs::create_directories(fwtest::assetFolder() / sub);
        fs::copy(edition / sub, fwtest::assetFolder() / sub,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return true;
}

// Needs the game's files in the asset folder already, through useShippedGame or useShippedFolders.
// The edit works on a copy of the text, so the built edition is never changed. Unlike makeGame it
// also runs one frame.
std::shared_ptr<framework::IScreen> StoryScreenFixture::buildShippedGame(const std::filesystem::path& edition,
                                                                         const std::string& description,
                                                                         const std::function<void(std::string&)>& edit) {
    std::ifstream in(edition / "screen_xml" / description);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    if (edit) edit(xml);
    fwtest::writeAsset("screen_xml/" + description, xml);
    auto d = std::make_shared<framework::ScreenData>();
    d->synchronousLoadXML("screen_xml/" + description);
    auto screen = build(d, "story.screens.");
    frames(1);  // startScreen
    return screen;
}

// The name to write under is chosen by the caller and may differ from the built file's name; the
// edited text then goes where the test wants it.
std::shared_ptr<framework::IScreen> StoryScreenFixture::buildBuiltGame(const std::string& description,
                                                                       const std::string& asFile,
                                                                       const std::function<void(std::string&)>& edit) {
    std::ifstream in(builtLite() / "screen_xml" / description);
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    if (edit) edit(xml);
    fwtest::writeAsset("screen_xml/" + asFile, xml);
    auto d = std::make_shared<framework::ScreenData>();
    d->synchronousLoadXML("screen_xml/" + asFile);
    auto screen = build(d, "story.screens.");
    frames(1);  // startScreen
    return screen;
}

}  // namespace storytest
