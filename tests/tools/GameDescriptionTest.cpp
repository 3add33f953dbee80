/*
 * Checks the built screen descriptions of the games against what their screens rely on, without
 * running a game. gameTable() reads the game table, allCases() turns each row into one Case per
 * edition and check, and gtest runs the single parameterised test Holds once per Case, which calls
 * the check through its member pointer. Before that, SetUp() parses the Case's description into
 * the maps of Indexed, which the fixture inherits, so a check reads images, sounds and the rest as
 * its own members. Sizes come from the atlas files beside the description, and the geometry checks
 * redo the alignment arithmetic on several stage sizes. The cases are built while gtest registers
 * its tests, so the table is read before the first test runs.
 */
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolFixture.h"

// The games' descriptions as the build puts them into each edition, in one table: a row per game of the game
// table (assets/games.txt) and edition that ships it. Every row passes the asset check (every atlas, texture,
// skeleton, sound and transition target it names resolves, on a folder holding the description alone beside
// stand-ins for the edition's screens); games whose screen relies on more (items of given kinds, sizes shared by
// pictures that swap, places worked out from the pictures) add cases of their own.
namespace tools_test {
namespace {

using Size = std::pair<double, double>;

// These values are both the folder below apps/ in the build tree and the mark by which lite() and
// the test names tell the editions apart. Each comparison has a std::string on one side, so it
// compares text, not pointers.
const char* const LITE = "assets_android_lite";
const char* const FULL = "assets_android";

// A row of the game table, as far as these checks need it.
struct GameRow {
    // id is what nextGame() hands back to compare with a transition's target. description is the
    // file name below screen_xml and the link to gameCases(). key starts the generated test name,
    // so it may hold letters, digits and underscores only, and two rows must not share one.
    std::string id, description, key;
    bool lite = false, full = false;
};

// Rows keep the order of the file, which nextGame() relies on. A file that cannot be opened gives
// an empty list and no error here; the test at the end of the file is the one that reports it.
std::vector<GameRow> gameTable() {
    std::vector<GameRow> rows;
    std::ifstream in(fs::path(POMKINS_SOURCE_DIR) / "assets" / "games.txt");
    std::string line;
    while (std::getline(in, line)) {
        // A comment is recognised by '#' in the very first column. A line of blanks passes this
        // test but fails the field reading below, so it is dropped as well.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string order, id, cls, description, button, key, editions;
        // All seven fields must be there, separated by blanks; a shorter line is dropped without a
        // message and text after the seventh field is ignored. No field may hold a blank, so the
        // editions are written "lite,full" and not "lite, full", which would lose the second one.
        if (!(fields >> order >> id >> cls >> description >> button >> key >> editions)) continue;
        if (cls == "-" || description == "-") continue;  // not built yet: nothing shipped to check
        GameRow row{id, description, key};
        std::istringstream list(editions);
        // Splits the last field at its commas: "lite,full" sets both flags and "full" sets one. An
        // unknown word sets neither flag, and a row without a flag stays in the list but yields no
        // case.
        for (std::string e; std::getline(list, e, ',');) {
            row.lite = row.lite || e == "lite";
            row.full = row.full || e == "full";
        }
        rows.push_back(row);
    }
    return rows;
}

// Texture name -> size in stage units (a trimmed picture by its frame), from an atlas description.
std::map<std::string, Size> textures(const fs::path& atlasXml) {
    // An unreadable atlas gives an empty map, so the caller's own count() or size check fails with
    // the name it looked for.
    std::map<std::string, Size> out;
    pugi::xml_document doc;
    if (!doc.load_file(atlasXml.c_str())) return out;
    for (pugi::xml_node s : doc.child("TextureAtlas").children("SubTexture")) {
        // In this atlas format width and height are those of the trimmed cut-out, and the frame
        // attributes give the picture before trimming. A picture 40 wide in the atlas with
        // frameWidth 48 counts as 48 here. frameWidth alone decides, so frameHeight has to come
        // with it or the height reads as 0.
        const bool framed = s.attribute("frameWidth");
        out[s.attribute("name").value()] = {
            framed ? s.attribute("frameWidth").as_double() : s.attribute("width").as_double(),
            framed ? s.attribute("frameHeight").as_double() : s.attribute("height").as_double()};
    }
    return out;
}

// The pictures the story base adds to every game: its settings panel and its lightbox, all built hidden.
void expectStoryBaseImages(std::map<std::string, pugi::xml_node>& images) {
    // The list comes to 65 ids: these 8, 9 clouds, and 8 parts for each of 6 coloured characters,
    // such as "lb_green_eyes_mid".
    std::vector<std::string> ids = {"settings_panel", "icon_snd_on", "icon_snd_off", "night_sky", "ray",
                                    "lightbox_bg_circle", "icon_filled", "icon_shape"};
    for (int n = 1; n <= 9; ++n) ids.push_back("lb_cloud" + std::to_string(n));
    for (const char* c : {"green", "pink", "yellow", "red", "purple", "blue"})
        for (const char* p : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up",
                              "_mouth_smile", "_mouth_o"})
            ids.push_back(std::string("lb_") + c + p);
    for (const auto& id : ids) {
        // A failed ASSERT leaves this helper only, and the calling check goes on with its next
        // statement. The count also keeps images[id] on the next line from adding an empty entry
        // to the caller's map.
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("hidden").value(), "true") << id;
    }
}

// A description's sections indexed by item id; repeated sections (the shared block adds its own) read as one.
struct Indexed {
    // The nodes in the maps below are handles into this document, so they are valid only as long
    // as it lives and is not loaded again. Keeping both in one object ties their lifetimes
    // together.
    pugi::xml_document doc;
    pugi::xml_node screen;
    std::map<std::string, pugi::xml_node> images, anims, skeletons, regions, sounds, buttons, transitions;
    // Atlas id to the file name that atlas() looks up below the edition's gfx folder.
    std::map<std::string, std::string> atlases;
    // Image ids in document order, which the maps lose by sorting. position() searches it to check
    // which picture comes after which, and so lies in front.
    std::vector<std::string> imageOrder;
    // Returns false only when the file cannot be read or parsed. A document without a screen
    // element loads with empty maps, and the checks then fail on the first id they ask for. The
    // maps are not cleared, so one object is meant for one load.
    bool load(const fs::path& file) {
        if (!doc.load_file(file.c_str())) return false;
        screen = doc.child("screen");
        for (pugi::xml_node sec : screen.children())
            for (pugi::xml_node item : sec.children()) {
                // Text between the items is a child node too; having no id, it would be filed
                // under the empty string.
                if (item.type() != pugi::node_element) continue;
                const std::string s = sec.name(), id = item.attribute("id").value();
                if (s == "images") {
                    // For an id that occurs twice the later item wins in the map, while imageOrder
                    // keeps both places and position() reports the first.
                    images[id] = item;
                    imageOrder.push_back(id);
                } else if (s == "animations") anims[id] = item;
                else if (s == "skeletons") skeletons[id] = item;
                else if (s == "regions") regions[id] = item;
                else if (s == "audio") sounds[id] = item;
                else if (s == "btns") buttons[id] = item;
                else if (s == "transitions") transitions[id] = item;
                else if (s == "textures") atlases[id] = item.text().get();
            }
        return true;
    }
};

// Declared ahead because the two types need each other: Case holds a pointer to one of the class's
// methods, and the class takes Case as its test parameter.
class GameDescription;
using Check = void (GameDescription::*)();

// One check of one game's description in one edition.
struct Case {
    GameRow game;
    std::string edition;  // the edition's asset folder below apps/
    // Last part of the test's name, so it follows the same letter rules as the key.
    std::string name;
    Check check;
};

// gtest finds this function by argument-dependent lookup, so it has to stay in the namespace of
// Case. Without it a failing test would show its parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.game.description << " in " << c.edition << ": " << c.name; }

// gtest builds a new object for each test, so the inherited maps start empty and nothing one check
// adds to them reaches another. The checks are public because gameCases(), outside the class,
// takes their addresses; the helpers they share can stay protected.
class GameDescription : public ToolFixture, public Indexed, public ::testing::WithParamInterface<Case> {
public:
    // Every row.
    void passesTheAssetCheck();
    // Cases of single games.
    void plantHoldsEveryItem();
    void healHoldsEveryItem();
    void gateHoldsEveryItem();
    void gateChainTilesAndCoversTheTallestStage();
    void gateWallCoversEveryStage();
    void catHoldsEveryItem();
    void catFeedingPointLiesInTheDrawnMouth();
    void catStaysClearOfTheSettingsButtonAndTheMouthsSpots();
    void chickenHoldsEveryItem();
    void chickenCupsStandOnDeadEnds();
    void chickenLaidEggEntersAboveTheStart();
    void descendHoldsEveryItem();
    void descendSceneIsTheClimbingGames();
    void chopHoldsEveryItem();
    void chopStagesAndHalvesShareOnePlace();

protected:
    // A description that was not built skips the test, while one that is there but does not parse
    // fails it. In both cases gtest leaves out the test body, so a check can count on loaded maps.
    void SetUp() override {
        ToolFixture::SetUp();
        if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
        ASSERT_TRUE(load(description())) << description();
    }
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / GetParam().edition; }
    fs::path description() const { return edition() / "screen_xml" / GetParam().game.description; }
    bool lite() const { return GetParam().edition == LITE; }
    // The textures of one of the description's atlases, by its id.
    std::map<std::string, Size> atlas(const std::string& id) { return textures(edition() / "gfx" / atlases[id]); }
    // An image's picture size, from the atlas it names.
    Size size(const std::string& imageId) {
        // An unknown image or texture ends as the size (0, 0), not as an error. That is why checks
        // that calculate with a size first assert that it is above 0.
        const pugi::xml_node item = images[imageId];
        return atlas(item.attribute("atlas").value())[item.attribute("asset").value()];
    }
    // The bare attributes, 0 when absent. They are offsets from wherever the item's alignment puts
    // it, so they are stage coordinates only after that alignment has been added.
    double x(const std::string& id) { return images[id].attribute("x").as_double(); }
    double y(const std::string& id) { return images[id].attribute("y").as_double(); }
    int position(const std::string& imageId) const {
        for (std::size_t i = 0; i < imageOrder.size(); ++i)
            if (imageOrder[i] == imageId) return static_cast<int>(i);
        // An id that is not there sorts before every real index.
        return -1;
    }
    // The game the edition ships after this one in the game table, "end" after the last.
    std::string nextGame() const {
        // The table leaves out games that are not built yet, so the answer passes over them as
        // well. With rows A (lite, full), B (full) and C (lite, full), the game after A is C in
        // the Lite edition and B in the full one.
        const auto rows = gameTable();
        bool after = false;
        for (const auto& row : rows) {
            // The flag is tested before it is updated, otherwise a game would find itself as its
            // own successor.
            if (after && (lite() ? row.lite : row.full)) return row.id;
            after = after || row.description == GetParam().game.description;
        }
        return "end";
    }
};

// The one test body of the suite: what it checks is decided by the Case alone, so a new check
// needs a method and an entry in gameCases() but no new TEST_P.
TEST_P(GameDescription, Holds) { (this->*GetParam().check)(); }

// ---------------------------------------------------------------- every game

void GameDescription::passesTheAssetCheck() {
    // Stand-ins for every other screen of the edition: a transition to a screen it lacks is a problem.
    std::vector<std::string> screens;
    pugi::xml_document manifest;
    // The manifest is part of the edition's build output. Without it there is no telling which
    // screens the edition has, so the check stops here.
    ASSERT_TRUE(manifest.load_file((edition() / "screen_xml" / "_screen_manifest.xml").c_str()));
    // The root element is taken whatever its name is; the text of each child is a file name below
    // screen_xml.
    for (pugi::xml_node entry : manifest.first_child().children()) {
        pugi::xml_document other;
        if (!other.load_file((edition() / "screen_xml" / entry.text().get()).c_str())) continue;
        const std::string id = other.child("screen").attribute("id").value();
        // The description's own screen is left out because the folder to be checked already holds
        // it for real.
        if (!id.empty() && id != screen.attribute("id").value()) screens.push_back(id);
    }
    ASSERT_TRUE(transitions.count("next_screen"));
    EXPECT_NE(std::find(screens.begin(), screens.end(), "main_menu"), screens.end());
    auto r = checkDescriptionAlone(edition(), GetParam().game.description, screens);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

// ---------------------------------------------------------------- planting

void GameDescription::plantHoldsEveryItem() {
    EXPECT_STREQ(screen.attribute("id").value(), "plant_beans");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "PlantBeanScreen");

    // The game's own pictures, all in atlas "gfx" and built hidden.
    struct Game {
        // One line per kind of picture; the loops below expand it to the five numbered images.
        const char* prefix;
        const char* texture;  // "" : bean_<k>
        bool faceOffset;
    } game[] = {{"bean", "", false}, {"shadow", "bean_shadow", false}, {"target", "target", false},
                {"face", "face_smile", true}, {"giggle", "face_giggle", true}};
    for (const auto& g : game) {
        for (int k = 1; k <= 5; ++k) {
            const std::string id = g.prefix + std::to_string(k);
            ASSERT_TRUE(images.count(id)) << id;
            pugi::xml_node n = images[id];
            // The first character tells whether a texture is named. For k = 3 the bean line gives
            // image "bean3" with texture "bean_3", while the shadow line gives "shadow3" with the
            // "bean_shadow" that all five shadows share. Image ids have no underscore before the
            // number, texture names do.
            const std::string texture = *g.texture ? g.texture : "bean_" + std::to_string(k);
            EXPECT_EQ(std::string(n.attribute("asset").value()), texture) << id;
            EXPECT_STREQ(n.attribute("atlas").value(), "gfx") << id;
            // The text must be exactly "true"; a missing attribute reads as an empty string and
            // fails.
            EXPECT_STREQ(n.attribute("hidden").value(), "true") << id;
            if (g.faceOffset) {
                // Measured from the bean's top-left corner: no alignment may move them.
                EXPECT_EQ(n.attribute("x").as_double(), 11) << id;
                EXPECT_EQ(n.attribute("y").as_double(), 2) << id;
                EXPECT_FALSE(n.attribute("alignh")) << id;
                EXPECT_FALSE(n.attribute("alignv")) << id;
            }
        }
    }
    // The hollow takes each bean's size and tilt, so every bean, its shadow and the hollow share one size.
    ASSERT_TRUE(atlases.count("gfx"));
    // A copy that is not const, because the comparisons below use operator[]. Each name is counted
    // first, so that no missing texture slips in as (0, 0) and compares equal to another missing
    // one.
    auto gfx = atlas("gfx");
    ASSERT_TRUE(gfx.count("target"));
    for (const char* t : {"bean_1", "bean_2", "bean_3", "bean_4", "bean_5", "bean_shadow"}) {
        ASSERT_TRUE(gfx.count(t)) << t;
        // Exact comparison is right here: the sizes are read from the file and not calculated.
        EXPECT_EQ(gfx[t], gfx["target"]) << t;
    }
    EXPECT_TRUE(gfx.count("star"));
    EXPECT_STREQ(screen.child("bg").text().get(), "plant_the_beans_bg");

    // The story base: settings panel, lightbox and their buttons.
    expectStoryBaseImages(images);
    struct Btn {
        const char* id;
        const char* handler;
        const char* transition;
        bool hidden;
    } btns[] = {{"settings", "openSettings", "", false},        {"btn_home", "onNavigate", "main_menu", true},
                {"btn_replay", "onReplay", "", true},           {"btn_close", "onCloseSettings", "", true},
                {"lightbox_home", "onNavigate", "main_menu", true}, {"lightbox_replay", "onReplayLB", "", true},
                {"lightbox_next", "onNavigate", "next_screen", true}};
    for (const auto& b : btns) {
        ASSERT_TRUE(buttons.count(b.id)) << b.id;
        pugi::xml_node n = buttons[b.id];
        EXPECT_STREQ(n.attribute("triggered").value(), b.handler) << b.id;
        // An absent transitionid reads as "", so the empty entries in the table say that the
        // button leads to no other screen.
        EXPECT_STREQ(n.attribute("transitionid").value(), b.transition) << b.id;
        // Compares in both directions: the settings button must show from the start, and the six
        // buttons of the panel and the lightbox must not.
        EXPECT_EQ(std::string(n.attribute("hidden").value()) == "true", b.hidden) << b.id;
    }
    ASSERT_TRUE(atlases.count("lightbox"));
    EXPECT_TRUE(atlas("lightbox").count("star"));

    std::vector<std::string> needed = {"music", "win", "press", "wrong", "miss", "complete"};
    // Mind the two spellings: "correct_1" to "correct_5" with an underscore, "giggle1" to
    // "giggle8" without.
    for (int n = 1; n <= 5; ++n) needed.push_back("correct_" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) needed.push_back("giggle" + std::to_string(n));
    for (const auto& id : needed) EXPECT_TRUE(sounds.count(id)) << id;
    // The base finds "music" among the recorded channels only when it is not a music item.
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");
    EXPECT_STREQ(sounds["music"].attribute("autoplay").value(), "true");
    EXPECT_FALSE(sounds["music"].attribute("music"));

    ASSERT_TRUE(transitions.count("next_screen"));
    // The target is fixed here, so the same next screen is expected in each edition that ships
    // this game. The bird's check asks nextGame() instead.
    EXPECT_STREQ(transitions["next_screen"].attribute("target").value(), "water_beans");
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

// ---------------------------------------------------------------- healing the bird

void GameDescription::healHoldsEveryItem() {
    EXPECT_STREQ(screen.attribute("id").value(), "heal_bird");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "HealBirdScreen");

    // With the eye parts and feathers added below, the list comes to 32 ids: 12 here, 5 eye parts
    // on 2 sides, and 5 feather colours on 2 sides.
    std::vector<std::string> bird = {"tail", "legs", "wing_left", "wing_right", "body", "teardrop", "head",
                                     "beak_happy_open", "beak_happy_closed", "beak_sad_open", "beak_sad_closed",
                                     "cover_clouds"};
    for (const char* side : {"left", "right"})
        for (const char* part : {"eye_white_", "eye_pupil_", "eye_shine_", "eye_lids_happy_", "eye_lids_sad_"})
            bird.push_back(std::string(part) + side);
    // The order matters: the index of a colour also picks its row in the table of hit points
    // further down.
    const char* colours[] = {"red", "purple", "blue", "orange", "yellow"};
    for (const char* c : colours)
        for (const char* side : {"left", "right"}) bird.push_back(std::string("feather_") + c + "_" + side);
    ASSERT_TRUE(atlases.count("gfx"));
    auto gfx = atlas("gfx");
    for (const auto& id : bird) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("atlas").value(), "gfx") << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
        // Exactly the five right feathers may be dragged. Both conditions are needed, since
        // "_right" also ends the ids of a wing and of the eye parts, and "feather_" also begins
        // the left feathers. rfind with position 0 tests for a prefix.
        const bool right = id.rfind("feather_", 0) == 0 && id.find("_right") != std::string::npos;
        EXPECT_EQ(std::string(images[id].attribute("drag").value()) == "true", right) << id;
    }
    EXPECT_TRUE(gfx.count("star"));
    // The shuffle swaps textures between slots, so every feather has one size.
    for (const char* c : colours)
        for (const char* side : {"left", "right"})
            EXPECT_EQ(gfx[std::string("feather_") + c + "_" + side], gfx["feather_red_right"]) << c << side;
    // The fallen feathers must not hide behind the clouds they land on.
    for (const char* c : colours) EXPECT_GT(position(std::string("feather_") + c + "_right"), position("cover_clouds")) << c;
    // The other side of the order: the clouds cover the lower part of the body, so they must come
    // after it.
    EXPECT_LT(position("body"), position("cover_clouds"));

    // On the 512 x 384 stage a right feather's place lies on its slot's hit point from the right shoulder:
    // both are placed alike (about the stage centre and bottom), so the difference holds on every stage.
    auto placed = [&](const std::string& id) {
        // Gives the top-left corner on the 512 x 384 stage. A picture of 100 x 80 with x = 94 and
        // y = -98 lands at 94 + 256 - 50 = 300 across and -98 + 384 - 80 = 206 down. The formula
        // holds for this one alignment, so the alignment is checked along with it.
        pugi::xml_node n = images[id];
        auto size = gfx[n.attribute("asset").value()];
        EXPECT_STREQ(n.attribute("alignh").value(), "c") << id;
        EXPECT_STREQ(n.attribute("alignv").value(), "b") << id;
        const double px = n.attribute("x").as_double() + 256 - size.first / 2.0;
        const double py = n.attribute("y").as_double() + 384 - size.second;
        return std::pair<double, double>{px, py};
    };
    // Offsets from the right wing's corner, in the order of colours. With the wing at (300, 206),
    // the red feather belongs at (362, 199) and the yellow one at (347, 281).
    const double hits[5][2] = {{62, -7}, {64, 17}, {65, 37}, {58, 62}, {47, 75}};
    // The top-left corner of the right wing's picture stands for the shoulder. It is pinned to
    // fixed numbers, so moving the wing and its feathers together still fails here.
    const auto shoulder = placed("wing_right");
    EXPECT_DOUBLE_EQ(shoulder.first, 300);
    EXPECT_DOUBLE_EQ(shoulder.second, 206);
    for (int i = 0; i < 5; ++i) {
        const auto p = placed(std::string("feather_") + colours[i] + "_right");
        EXPECT_DOUBLE_EQ(p.first - shoulder.first, hits[i][0]) << colours[i];
        EXPECT_DOUBLE_EQ(p.second - shoulder.second, hits[i][1]) << colours[i];
    }
    for (const char* turning : {"wing_left", "wing_right", "head"}) {
        // Checks only that a pivot is given, not where it lies: these parts turn, and the
        // description has to say about which point.
        EXPECT_TRUE(images[turning].attribute("pivotx")) << turning;
        EXPECT_TRUE(images[turning].attribute("pivoty")) << turning;
    }

    // The background comes from an atlas of its own and is aligned to the top.
    pugi::xml_node bg = screen.child("bg");
    EXPECT_STREQ(bg.text().get(), "bg_clouds");
    EXPECT_STREQ(bg.attribute("atlas").value(), "bg");
    EXPECT_STREQ(bg.attribute("alignv").value(), "t");
    ASSERT_TRUE(atlases.count("bg"));
    EXPECT_TRUE(atlas("bg").count("bg_clouds"));

    // The story base's items.
    expectStoryBaseImages(images);
    struct Btn {
        const char* id;
        const char* handler;
        const char* transition;
    } btns[] = {{"settings", "openSettings", ""},        {"btn_home", "onNavigate", "main_menu"},
                {"btn_replay", "onReplay", ""},          {"btn_close", "onCloseSettings", ""},
                {"lightbox_home", "onNavigate", "main_menu"}, {"lightbox_replay", "onReplayLB", ""},
                {"lightbox_next", "onNavigate", "next_screen"}};
    for (const auto& b : btns) {
        ASSERT_TRUE(buttons.count(b.id)) << b.id;
        EXPECT_STREQ(buttons[b.id].attribute("triggered").value(), b.handler) << b.id;
        EXPECT_STREQ(buttons[b.id].attribute("transitionid").value(), b.transition) << b.id;
    }
    ASSERT_TRUE(atlases.count("lightbox"));
    EXPECT_TRUE(atlas("lightbox").count("star"));

    // Comes to 20 ids with the numbered lines added below.
    std::vector<std::string> needed = {"music", "win", "flap_wings", "correct", "sad_2", "feather_1", "feather_2"};
    for (int n = 1; n <= 6; ++n) needed.push_back("select_" + std::to_string(n));
    for (int n = 1; n <= 7; ++n) needed.push_back("happy_" + std::to_string(n));
    for (const auto& id : needed) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");
    EXPECT_STREQ(sounds["music"].attribute("autoplay").value(), "true");
    EXPECT_FALSE(sounds["music"].attribute("music"));
    // The happy sounds are waited for: none may loop.
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(sounds["happy_" + std::to_string(n)].attribute("looped")) << n;

    // The Lite edition ends with it; the full one goes on in story order.
    ASSERT_TRUE(transitions.count("next_screen"));
    // Taken from the game table and not written out, so that reordering or adding games there
    // shows up as a wrong target here.
    EXPECT_EQ(std::string(transitions["next_screen"].attribute("target").value()), nextGame());
    // In Lite the table has to agree that no game follows. A Lite game added after this one would
    // make both this expectation and the target above need a change.
    if (lite()) {
        EXPECT_EQ(nextGame(), "end");
    }
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

// ---------------------------------------------------------------- opening the gate

void GameDescription::gateHoldsEveryItem() {
    EXPECT_STREQ(screen.attribute("id").value(), "open_gate");
    EXPECT_STREQ(screen.child("type").text().get(), "OpenGateScreen");
    ASSERT_TRUE(atlases.count("gfx"));
    // The star and the cloud are looked up as textures and not as images, since no image item is
    // asked for under those names.
    const auto gfx = atlas("gfx");
    EXPECT_TRUE(gfx.count("star"));
    EXPECT_TRUE(gfx.count("cloud"));
    for (const char* id : {"castle_back", "giant_hole", "giant_face", "gate", "castle_front", "clouds_fg", "hole",
                           "chain", "hole_fade", "torch_l", "torch_r", "lock_grey", "lock_gold"}) {
        EXPECT_TRUE(images.count(id)) << id;
        EXPECT_STRNE(images[id].attribute("build").value(), "false") << id << " is built with the screen";
    }
    // Of the two locks only the grey one shows at the start. The grey one may leave the attribute
    // out, the gold one has to say "true".
    EXPECT_STREQ(images["lock_gold"].attribute("hidden").value(), "true");
    EXPECT_STRNE(images["lock_grey"].attribute("hidden").value(), "true");
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        ASSERT_TRUE(anims.count(id)) << id;
        // The torches start unlit, so flames and flickers have to be out of sight and standing
        // still until the game starts them.
        EXPECT_STREQ(anims[id].attribute("hidden").value(), "true") << id;
        EXPECT_STREQ(anims[id].attribute("paused").value(), "true") << id;
    }
    ASSERT_TRUE(regions.count("chain_mask"));
    // pugixml gives a null node for a child that is not there, so equality with an empty xml_node
    // means the mask has no events element.
    EXPECT_EQ(regions["chain_mask"].child("events"), pugi::xml_node()) << "the mask takes no touches";
    std::vector<std::string> ids = {"music", "win", "star_burst", "torch_ignite", "fire_crackle",
                                    "gate_impact_small", "gate_impact_medium", "gate_impact_big", "chain_fall"};
    // "worried1" has no underscore before its number, "pull_1" has one.
    for (int i = 1; i <= 7; ++i) ids.push_back("worried" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) ids.push_back("pull_" + std::to_string(i));
    for (const auto& id : ids) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_STRNE(sounds["fire_crackle"].attribute("looped").value(), "true") << "a one-shot: a replay puts the torches out";
    EXPECT_STRNE(sounds["chain_fall"].attribute("looped").value(), "true") << "the chain loops it itself";
    for (const char* id : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                           "lightbox_next"})
        EXPECT_TRUE(buttons.count(id)) << id;
    // Any target will do as long as it is not empty; a missing transition reads as "" and fails.
    EXPECT_STRNE(transitions["next_screen"].attribute("target").value(), "");
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

void GameDescription::gateChainTilesAndCoversTheTallestStage() {
    // Width and height of the chain's picture. An unknown picture gives 0, which would make the
    // arithmetic below pass or fail for no good reason.
    const auto [w, h] = size("chain");
    ASSERT_GT(h, 0);
    // The strip shows one stage height from 5 above the chain's top; the two pictures cover at least the
    // picture's height less the overlap below the top. Both must reach the foot of every stage.
    ASSERT_STREQ(images["chain"].attribute("alignv").value(), "c");
    // Offset of the picture's middle from the middle of the stage, which is why the alignment is
    // asserted just above.
    const double cy = images["chain"].attribute("y").as_double();
    // The smallest and the tallest stage decide, since the first expectation is tightest at 270
    // and the second at 1024. A chain 650 high with y = 200 passes both: at 270 its top is 135 +
    // 200 - 325 = 10, and at 1024 its top is 387, so its links reach 387 + 650 - 10 = 1027.
    for (int H : {270, 282, 384, 480, 1024}) {
        const double top = H / 2.0 + cy - h / 2.0;
        // Comes down to top being at least 5: a strip as high as the stage that starts 5 above the
        // chain ends at the foot or below it only then.
        EXPECT_GE(top - 5 + H, H) << "the strip reaches the foot of a stage " << H << " high";
        EXPECT_GE(top + h - 10, H) << "the links reach the foot of a stage " << H << " high";
        // The stage height cancels out, leaving h / 2 - y above 20. The 650 high chain of the
        // example above has 325 - 200 = 125.
        EXPECT_LT(top + 20, H / 2.0) << "the chain hangs from the upper half";
    }
    // Read together, these lines fix the order from back to front: the gate and the giant's face,
    // the castle front, the chain, and last the cover over the hole.
    EXPECT_GT(position("hole_fade"), position("chain"));
    EXPECT_GT(position("chain"), position("castle_front"));
    EXPECT_GT(position("castle_front"), position("gate"));
    EXPECT_GT(position("castle_front"), position("giant_face"));
    // The mask may be from 6 to 14 wider than the picture. Too narrow a mask would cut the links
    // at their sides.
    const double maskW = regions["chain_mask"].attribute("w").as_double();
    EXPECT_NEAR(maskW, w + 10, 4) << "the strip is about the chain's width";
}

void GameDescription::gateWallCoversEveryStage() {
    const auto [w, h] = size("castle_front");
    ASSERT_GT(w, 0);
    const struct { int W, H; } stages[] = {{512, 384}, {480, 270}, {609, 282}, {640, 480}, {768, 1024}};
    for (const auto& st : stages) {
        // Fits the wall by one factor: by width if it is too narrow, otherwise by height if it is
        // too low, otherwise not at all. Fitting by width need not be enough for the height: a
        // wall of 640 x 1100 grows by 1.2 to 768 x 1320 and covers the 768 x 1024 stage, but one
        // of 640 x 800 would end at 960.
        const double s = w < st.W ? static_cast<double>(st.W) / w : (h < st.H ? static_cast<double>(st.H) / h : 1);
        EXPECT_GE(w * s, st.W) << st.W << "x" << st.H;
        EXPECT_GE(h * s, st.H) << st.W << "x" << st.H;
    }
}

// ---------------------------------------------------------------- feeding the cat

void GameDescription::catHoldsEveryItem() {
    ASSERT_TRUE(atlases.count("gfx"));
    const auto gfx = atlas("gfx");
    EXPECT_STREQ(screen.attribute("id").value(), "feed_cat");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "FeedCatScreen");
    pugi::xml_node bg = screen.child("bg");
    // The atlas id is read from the background itself, so the check does not depend on how that
    // atlas is called.
    ASSERT_TRUE(atlases.count(bg.attribute("atlas").value())) << "the background is an atlas picture";
    EXPECT_TRUE(atlas(bg.attribute("atlas").value()).count(bg.text().get()));
    EXPECT_TRUE(gfx.count("star"));

    // Built with the screen, none taking touches but the door.
    for (const char* id : {"body", "h_leg_l", "h_leg_r", "head", "tongue", "fang_l", "fang_r", "nose", "iris_l",
                           "pupil_l", "lid_l", "iris_r", "pupil_r", "lid_r", "door", "door_glow", "torch_l",
                           "torch_r"}) {
        ASSERT_TRUE(images.count(id)) << id;
        EXPECT_STREQ(images[id].attribute("atlas").value(), "gfx") << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
        EXPECT_STRNE(images[id].attribute("load").value(), "false") << id;
        EXPECT_STRNE(images[id].attribute("hidden").value(), "true") << id;
        // An equality of two conditions: the door must have this callback, and none of the other
        // pictures may.
        EXPECT_EQ(std::string(images[id].attribute("callback").value()) == "onClickDoor", id == std::string("door"))
            << id;
        // The attribute has to be absent; even drag="false" fails here.
        EXPECT_FALSE(images[id].attribute("drag")) << id;
    }
    // The door is drawn fully transparent and still takes the touches. The default of 1 makes a
    // missing alpha fail and not pass as 0.
    EXPECT_DOUBLE_EQ(images["door"].attribute("alpha").as_double(1), 0);

    // Left for the game to build: not hidden, not draggable (the treats hide and drag themselves).
    std::vector<std::string> later = {"fish_shadow", "heart_shadow", "star_shadow"};
    // Together with the three shadows this gives 12 pictures, such as "blue_fish".
    for (const char* c : {"blue", "yellow", "pink"})
        for (const char* s : {"fish", "heart", "star"}) later.push_back(std::string(c) + "_" + s);
    for (const auto& id : later) {
        ASSERT_TRUE(images.count(id)) << id;
        // The opposite of the group above: these carry load="false", so they are not built with
        // the screen.
        EXPECT_STREQ(images[id].attribute("load").value(), "false") << id;
        EXPECT_FALSE(images[id].attribute("hidden")) << id;
        EXPECT_FALSE(images[id].attribute("drag")) << id;
        EXPECT_TRUE(gfx.count(images[id].attribute("asset").value())) << id;
    }

    ASSERT_TRUE(anims.count("tail"));
    EXPECT_STREQ(anims["tail"].attribute("looped").value(), "true");
    for (const char* id : {"flame_l", "flicker_l", "flame_r", "flicker_r"}) {
        ASSERT_TRUE(anims.count(id)) << id;
        EXPECT_STREQ(anims[id].attribute("hidden").value(), "true") << id;
        EXPECT_STREQ(anims[id].attribute("paused").value(), "true") << id;
    }

    // Treat spots give no size: a size would resize the treat placed there.
    for (const char* id : {"cl", "tl", "tc", "tr", "cr"}) {
        // Without a size a region is only a point with an alignment. The distance check further
        // down therefore brings its own 40 x 40 square for a treat.
        ASSERT_TRUE(regions.count(id)) << id;
        EXPECT_FALSE(regions[id].attribute("w")) << id;
        EXPECT_FALSE(regions[id].attribute("h")) << id;
        EXPECT_FALSE(regions[id].first_child()) << id << " takes no touches";
    }

    // Voice lines are waited for: none may loop.
    std::vector<std::string> once = {"thunder", "sparkle", "hiss_1", "hiss_2", "hiss_3", "growl_1", "growl_2",
                                     "growl_3", "growl_4", "eat_1", "eat_2", "eat_3", "eat_4", "win"};
    // The numbered lines differ in length: 5 grumpy meows, 4 happy meows and 6 purrs.
    for (int n = 1; n <= 5; ++n) once.push_back("grumpy_meow_" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) once.push_back("happy_meow_" + std::to_string(n));
    for (int n = 1; n <= 6; ++n) once.push_back("purr_" + std::to_string(n));
    for (const auto& id : once) {
        ASSERT_TRUE(sounds.count(id)) << id;
        EXPECT_STRNE(sounds[id].attribute("looped").value(), "true") << id;
    }
    ASSERT_TRUE(sounds.count("music"));
    EXPECT_STREQ(sounds["music"].attribute("looped").value(), "true");

    for (const char* id : {"next_screen", "main_menu"}) EXPECT_TRUE(transitions.count(id)) << id;
    // Searches the whole tree below the screen and not the buttons map, so these items are found
    // in whatever section they stand.
    for (const char* id : {"settings", "btn_replay", "lightbox_next", "lightbox_replay", "lightbox_home"})
        EXPECT_TRUE(screen.find_node([&](pugi::xml_node n) { return n.attribute("id").value() == std::string(id); }))
            << id;
    ASSERT_TRUE(atlases.count("lightbox"));
    EXPECT_TRUE(atlas("lightbox").count("star"));
}

void GameDescription::catFeedingPointLiesInTheDrawnMouth() {
    // The head's parts are placed as if the head picture stood at (0, 0); the head's height is that of all its
    // parts, the eyes centred on their pupils and the lids on the eyes.
    double top = 0, bottom = size("head").second;
    // Widens the range so far covered by the head picture to take in one more part. A part that
    // rises above the head's top edge gives a negative value of top.
    auto span = [&](double from, double to) {
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    };
    // These parts are placed by their top edge, so y and the picture's height give their range
    // directly.
    for (const char* id : {"tongue", "fang_l", "fang_r", "nose"}) span(y(id), y(id) + size(id).second);
    for (const char* side : {"l", "r"}) {
        const std::string s = side;
        const double cy = y("pupil_" + s) + size("pupil_" + s).first / 2;
        span(y("pupil_" + s), y("pupil_" + s) + size("pupil_" + s).second);
        span(cy - size("iris_" + s).second / 2, cy + size("iris_" + s).second / 2);
        span(cy - size("lid_" + s).second / 2, cy + size("lid_" + s).second / 2);
    }
    // The full height of head and parts together. It differs from headPicH, the height of the head
    // picture alone, as soon as a part sticks out, and the two must not be mixed up in the
    // formulas below.
    const double headH = bottom - top;
    const double bodyH = size("body").second;
    const double headW = size("head").first, headPicH = size("head").second;
    // In the leaning body: the mouth at rest, and the head's rest point (its picture's centre, 0.9 down).
    const double mouthY = -bodyH + 0.35 * headH;
    const double headY = -1.15 * bodyH + 0.5 * headH;
    // Turns the feeding point from the body's coordinates, where up is negative, into those of the
    // head picture. With a body 100 high and a head of 120 without parts sticking out, mouthY is
    // -100 + 42 = -58 and headY is -115 + 60 = -55, so the point lies 3 above the rest point: 108
    // - 3 = 105 down the picture.
    const double mx = 0.5 * headW, my = 0.9 * headPicH + (mouthY - headY);

    pugi::xml_document svg;
    // The drawing is read from the sources, because an atlas knows only the rectangle of the
    // muzzle and not where in it the mouth is.
    const fs::path nose = fs::path(POMKINS_SOURCE_DIR) / "assets/full/gfx/cat/gfx" /
                          (std::string(images["nose"].attribute("asset").value()) + ".svg");
    ASSERT_TRUE(svg.load_file(nose.c_str())) << nose;
    pugi::xml_node mouth = svg.find_node([](pugi::xml_node n) { return n.attribute("id").value() == std::string("mouth"); });
    ASSERT_TRUE(mouth) << "the muzzle marks its mouth";
    // Adds the muzzle's place to the ellipse's centre. This takes one unit of the drawing as one
    // stage unit, counted from the corner of the picture.
    const double cx = x("nose") + mouth.attribute("cx").as_double(), cy = y("nose") + mouth.attribute("cy").as_double();
    const double rx = mouth.attribute("rx").as_double(), ry = mouth.attribute("ry").as_double();
    // The equation of an ellipse: 0 at its centre, 1 on its rim, more outside. With radii 20 and
    // 10, a point 10 to the side and 5 below the centre gives 0.25 + 0.25 = 0.5 and lies inside.
    const double inside = std::pow((mx - cx) / rx, 2) + std::pow((my - cy) / ry, 2);
    EXPECT_LT(inside, 1) << "feeding point (" << mx << ", " << my << ") in the head picture, mouth at (" << cx << ", "
                         << cy << ")";
}

void GameDescription::catStaysClearOfTheSettingsButtonAndTheMouthsSpots() {
    // On the 512 x 384 stage: the cat about the centre of the bottom edge, its head above its seat.
    const Size body = size("body");
    EXPECT_STREQ(images["body"].attribute("alignh").value(), "c");
    EXPECT_STREQ(images["body"].attribute("alignv").value(), "b");
    // A centred picture's middle is at 256 plus its x, so its width drops out. The seat lies a
    // twentieth of the body's height below the body's bottom edge: with y = 0 and a body 160 high
    // it is at 384 - 160 + 168 = 392.
    const double catX = 256 + x("body"), seatY = 384 + y("body") - body.second + 1.05 * body.second;
    // The highest point the cat may reach. With the seat at 392, a body 160 high and a head 100
    // high, this is 392 - 184 - 25 - 90 = 93, which keeps clear of the top 60 units.
    const double catTop = seatY - 1.15 * body.second - 0.25 * size("head").second - 0.9 * size("head").second;
    EXPECT_LT(catX + size("head").first / 2, 512 - 60) << "right of the cat: the settings button";
    EXPECT_GT(catTop, 60);
    // The same example puts the mouth at 392 - 160 + 35 = 267.
    const double mouthX = catX, mouthY = seatY - body.second + 0.35 * size("head").second;
    for (const auto& [id, r] : regions) {
        const double rx = r.attribute("x").as_double(), ry = r.attribute("y").as_double();
        const std::string h = r.attribute("alignh").value(), v = r.attribute("alignv").value();
        // Corner of the 40 x 40 square at the spot, by the same alignment rules as a picture. A
        // spot aligned right with x = -30 starts at 512 - 30 - 40 = 442 and ends at 482, inside
        // the stage.
        const double px = h == "r" ? 512 + rx - 40 : h == "c" ? 256 + rx - 20 : rx;
        const double py = v == "b" ? 384 + ry - 40 : v == "c" ? 192 + ry - 20 : ry;
        // Measured from the middle of the square to the mouth. The limit is 60, three times half
        // the square's side, so a treat lying on its spot is well away from being fed.
        EXPECT_GT(std::hypot(px + 20 - mouthX, py + 20 - mouthY), 20 * 3) << id;
        EXPECT_GE(px, 0) << id;
        EXPECT_LE(px + 40, 512) << id;
        EXPECT_GE(py, 0) << id;
    }
}

// ---------------------------------------------------------------- freeing the chicken (the maze)

constexpr double STEP = 20.5;
// The maze's dead ends (row, column); the start point is 6.10.
const std::set<std::pair<int, int>> DEAD_ENDS = {{4, 0}, {6, 20}, {12, 8}, {12, 10}, {12, 16}, {12, 20}};

// An image's x and y as the screen reads them on a W x H stage (alignment of its own size; the pivot moves
// only its art), and its size.
struct Placed {
    // x and y are the aligned position, not always the corner of what is drawn: for a picture with
    // a pivot the drawing lies elsewhere about this point, and the caller has to allow for that.
    double x, y, w, h;
};
Placed placedOn(pugi::xml_node n, const std::map<std::string, Size>& atlasTextures, double W, double H) {
    // A texture the atlas lacks is treated as a point of size 0, and the alignment below then goes
    // by the stage alone.
    auto it = atlasTextures.find(n.attribute("asset").value());
    const Size size = it == atlasTextures.end() ? Size{0, 0} : it->second;
    const double w = size.first, h = size.second;
    const std::string ah = n.attribute("alignh").value(), av = n.attribute("alignv").value();
    double x = n.attribute("x").as_double(), y = n.attribute("y").as_double();
    // Other values of the alignment, and none at all, leave the offset counted from the left and
    // the top. A picture 40 wide, aligned "c" with x = -205, comes to -205 + 256 - 20 = 31 on a
    // stage 512 wide.
    if (ah == "c") x += W / 2 - w / 2;
    if (ah == "r") x += W - w;
    if (av == "c") y += H / 2 - h / 2;
    if (av == "b") y += H - h;
    return {x, y, w, h};
}
// The grid point the maze finds under a point of the stage, or (-1, -1).
std::pair<int, int> gridPoint(double px, double py, double W, double H) {
    // Place of point 0.0 on the stage: the grid has 21 columns and 13 rows, and point 6.10 lies in
    // the middle of the stage. On 512 x 384 the corner is at 256 - 205 = 51 and 192 - 123 = 69.
    const double mx = std::trunc(W) * 0.5 - 10 * STEP, my = std::trunc(H) * 0.5 - 6 * STEP;
    // Adding half a step before rounding down picks the nearest point. On 512 x 384, (461, 192)
    // gives column floor(420.25 / 20.5) = 20 and row floor(133.25 / 20.5) = 6, the dead end 6.20.
    // floor and not a plain cast, since a cast would turn -0.4 into column 0.
    const double c = std::floor((px - mx + STEP / 2) / STEP), r = std::floor((py - my + STEP / 2) / STEP);
    if (c < 0 || c > 20 || r < 0 || r > 12) return {-1, -1};
    return {static_cast<int>(r), static_cast<int>(c)};
}

void GameDescription::chickenHoldsEveryItem() {
    ASSERT_TRUE(atlases.count("bg"));
    auto bg = atlas("bg");
    EXPECT_STREQ(screen.attribute("id").value(), "free_the_chicken");
    EXPECT_STREQ(screen.child("type").text().get(), "FreeChickenScreen");
    // The loop only reports missing textures; the comparisons after it go on with operator[] on
    // this local copy of the atlas.
    for (const char* t : {"egg_idle", "dot_dark", "dot_light", "cup_1", "cup_2", "cup_3", "star"})
        EXPECT_TRUE(bg.count(t)) << t;
    // Dots and cups change pictures in place, so each set shares one size.
    EXPECT_EQ(bg["dot_dark"], bg["dot_light"]);
    EXPECT_EQ(bg["cup_2"], bg["cup_1"]);
    EXPECT_EQ(bg["cup_3"], bg["cup_1"]);
    ASSERT_TRUE(images.count("maze"));
    EXPECT_FALSE(images["maze"].attribute("hidden").as_bool());
    for (int n = 1; n <= 6; ++n)
        for (const std::string prefix : {"cup_", "egg_in_cup_"}) {
            const std::string id = prefix + std::to_string(n);
            ASSERT_TRUE(images.count(id)) << id;
            EXPECT_TRUE(images[id].attribute("hidden").as_bool()) << id;
            EXPECT_STREQ(images[id].attribute("atlas").value(), "bg") << id;
            EXPECT_TRUE(bg.count(images[id].attribute("asset").value())) << id;
        }
    ASSERT_TRUE(anims.count("egg"));
    EXPECT_STREQ(anims["egg"].attribute("atlas").value(), "bg");
    EXPECT_TRUE(anims["egg"].attribute("looped").as_bool());
    // The animation names its frames by the beginning of their texture names, so each texture that
    // starts this way is taken as a frame. All of them must be as large as the resting egg,
    // because one is drawn in the place of the other.
    const std::string frames = anims["egg"].attribute("texture_id").value();
    int nFrames = 0;
    for (const auto& [name, size] : bg)
        if (name.rfind(frames, 0) == 0) {
            ++nFrames;
            EXPECT_EQ(size, bg["egg_idle"]) << name;
        }
    // Fewer than two frames would show no movement.
    EXPECT_GE(nFrames, 2);
    ASSERT_TRUE(skeletons.count("chicken"));
    EXPECT_STREQ(skeletons["chicken"].attribute("motion").value(), "chicken_idle");
    // The skeleton's file lies in the edition's animation folder and not beside the atlases in
    // gfx.
    EXPECT_TRUE(fs::is_regular_file(edition() / "animation" / skeletons["chicken"].text().get()));

    std::vector<std::string> needed = {"music", "win", "egg_appear", "pitter_patter", "egg_wahoo_1", "egg_wahoo_2",
                                       "egg_plop", "egg_in_cup", "fly"};
    for (int n = 1; n <= 7; ++n) needed.push_back("cluck_" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) needed.push_back("lay_" + std::to_string(n));
    for (const auto& id : needed) EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_TRUE(sounds["music"].attribute("looped").as_bool());
    EXPECT_TRUE(sounds["music"].attribute("autoplay").as_bool());
    // The walk sound is looped by the egg itself, and no sound of the game starts by itself but the music.
    for (const auto& [id, n] : sounds) {
        if (id != "music") {
            EXPECT_FALSE(n.attribute("autoplay").as_bool()) << id;
        }
    }

    for (const char* b : {"settings", "btn_home", "btn_replay", "btn_close", "lightbox_home", "lightbox_replay",
                          "lightbox_next"})
        EXPECT_TRUE(buttons.count(b)) << b;
    ASSERT_TRUE(atlases.count("lightbox"));
    EXPECT_TRUE(atlas("lightbox").count("star"));
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

void GameDescription::chickenCupsStandOnDeadEnds() {
    const auto bg = atlas("bg");
    // Several stage sizes are needed because the grid is laid out from the middle of the stage. A
    // cup aligned to an edge could hit its dead end on one size but would drift off the grid on
    // another.
    const double stages[][2] = {{480, 320}, {512, 384}, {640, 400}, {609, 282}, {480, 270}};
    for (const auto& s : stages) {
        const double W = s[0], H = s[1];
        std::set<std::pair<int, int>> found;
        for (int n = 1; n <= 6; ++n) {
            const std::string cup = "cup_" + std::to_string(n), inCup = "egg_in_cup_" + std::to_string(n);
            const Placed p = placedOn(images[cup], bg, W, H);
            // Asks for the grid point under the cup's middle: x already is the middle across, as
            // the pivot check below makes sure, while y is the top edge and needs half the height
            // added.
            const auto at = gridPoint(p.x, p.y + p.h / 2, W, H);
            EXPECT_TRUE(DEAD_ENDS.count(at)) << cup << " on " << W << "x" << H << " finds " << at.first << "."
                                              << at.second;
            // A set, so two cups on the same dead end count once and the size check after the loop
            // fails with 5. As there are six dead ends, passing means that each has exactly one
            // cup.
            found.insert(at);
            // The egg in the cup stands where the cup stands (its burst is at its place).
            const Placed q = placedOn(images[inCup], bg, W, H);
            EXPECT_DOUBLE_EQ(q.x, p.x) << inCup;
            EXPECT_DOUBLE_EQ(q.y + q.h / 2, p.y + p.h / 2) << inCup;
            // The cup is drawn on its dot (pivotx puts its middle on its x) and inside the stage.
            EXPECT_DOUBLE_EQ(images[cup].attribute("pivotx").as_double(), 0.5) << cup;
            // The drawn edges lie half a width to either side of x because of the pivot in the
            // middle.
            EXPECT_GE(p.x - p.w / 2, 0) << cup << " on " << W << "x" << H;
            EXPECT_LE(p.x + p.w / 2, W) << cup << " on " << W << "x" << H;
            EXPECT_LE(p.y + p.h / 2, H) << cup << " on " << W << "x" << H;
        }
        EXPECT_EQ(found.size(), 6u) << W << "x" << H;
    }
}

void GameDescription::chickenLaidEggEntersAboveTheStart() {
    ASSERT_TRUE(anims.count("egg"));
    auto bg = atlas("bg");
    const auto frame = bg["egg_idle"];
    // The egg's touch square is twice the whole-number width of its frame, so it can reach further
    // than the picture.
    const double side = 2 * std::floor(frame.first);
    const double py = anims["egg"].attribute("pivoty").as_double();
    // The egg's height: its touch square about its origin and its picture standing on its feet there.
    const double top = std::min(-side / 2, -py * frame.second), bottom = std::max(side / 2, (1 - py) * frame.second);
    // Covers both the square and the picture. A frame of 30 x 40 with pivoty 1 has a square of 60:
    // the top is the lesser of -30 and -40, the bottom the greater of 30 and 0, and the height 70.
    const double eggH = bottom - top;
    for (const auto& s : std::vector<std::pair<double, double>>{{480, 320}, {512, 384}, {640, 400}}) {
        const double W = s.first, H = s.second;
        const Placed maze = placedOn(images["maze"], bg, W, H);
        const double chickenY = std::trunc(maze.y) - 10;
        // Both values are counted from the middle of the stage, which is the start point. Across,
        // W cancels out and 35 remains. Down, a maze picture 300 high, centred on a stage 384
        // high, starts at 42, so chickenY is 32 and an egg 70 high gives 32 + 178 - 70 - 192 =
        // -52.
        const double ex = W / 2 + 35 - W / 2, ey = chickenY + 178 - eggH - H / 2;  // from the start point
        // in the empty block above the start point: rows 0 to 5, columns 7 to 13
        EXPECT_GT(ex, -3 * STEP);
        // Three steps are 61.5, so the 35 across fits. Down, the range is from -123 to -10.25, the
        // upper half of the grid without the row of the start point itself.
        EXPECT_LT(ex, 3 * STEP);
        EXPECT_GT(ey, -6 * STEP) << W << "x" << H;
        EXPECT_LT(ey, -0.5 * STEP) << W << "x" << H;
        // The maze picture is centred on the stage, so its paths lie on the grid.
        EXPECT_DOUBLE_EQ(maze.x + maze.w / 2, W / 2);
        EXPECT_DOUBLE_EQ(maze.y + maze.h / 2, H / 2);
    }
}

// ---------------------------------------------------------------- climbing down the beanstalk

void GameDescription::descendHoldsEveryItem() {
    EXPECT_STREQ(screen.attribute("id").value(), "descend_beanstalk");
    EXPECT_STREQ(screen.child("type").text().get(), "DescendScreen");
    // text().get() gives an empty string and never a null pointer when the node is missing, so
    // reading its first character is allowed in any case.
    EXPECT_TRUE(screen.child("bg").text().get()[0] != '\0') << "the clouds go right above a background picture";
    EXPECT_EQ(atlases.count("gfx1"), 1u);
    std::vector<std::string> ids = {"ground", "cloud_1", "cloud_2", "cloud_3", "sign", "hand", "character_shadow",
                                    "character", "eyes_open", "eyes_blink", "character_jump"};
    for (int i = 1; i <= 9; ++i) ids.push_back("coin" + std::to_string(i));
    // Five colours with the 8 parts each, without blue and without the "lb_" prefix that the
    // lightbox characters have. With the coins the list comes to 60 ids.
    for (const char* colour : {"yellow", "green", "red", "purple", "pink"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                                 "_mouth_o"})
            ids.push_back(std::string(colour) + part);
    for (const auto& id : ids) EXPECT_EQ(images.count(id), 1u) << id;
    EXPECT_EQ(anims.count("pod"), 1u);
    for (const char* id : {"nest", "chicken"}) EXPECT_EQ(skeletons.count(id), 1u) << id;
    std::vector<std::string> needed = {"land_1", "land_2", "land_3", "swish", "end", "pod", "pod_twang", "restore_pod",
                                       "swish_1", "swish_2", "music", "win"};
    for (int i = 1; i <= 4; ++i) needed.push_back("jump_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) needed.push_back("roar_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) needed.push_back("collect" + std::to_string(i));
    for (const auto& id : needed) EXPECT_EQ(sounds.count(id), 1u) << id;
    // Three sounds that run by themselves from the start, so both attributes are needed. The count
    // is asserted first, because sounds[id] would add a missing id to the map.
    for (const char* id : {"bg_ground", "bg_wind", "cheep"}) {
        ASSERT_EQ(sounds.count(id), 1u) << id;
        EXPECT_STREQ(sounds[id].attribute("looped").value(), "true") << id;
        EXPECT_STREQ(sounds[id].attribute("autoplay").value(), "true") << id;
    }
    EXPECT_EQ(transitions.count("next_screen"), 1u);
}

void GameDescription::descendSceneIsTheClimbingGames() {
    // The same stems, leaves and flowers at the same places as the climb, bottom-aligned, so the descent is the
    // climb backwards.
    Indexed climb;
    // The climb has to be built in the same edition, otherwise the check stops here: an edition
    // that ships the descent needs the climb as well.
    ASSERT_TRUE(climb.load(edition() / "screen_xml" / "4_climb_beanstalk_screen.xml"));
    int scene = 0;
    for (const auto& [id, item] : climb.images) {
        // Picks the parts of the beanstalk by the beginning of their ids. The loop goes through
        // the climb's images, so a part added to the climb is asked for here without a change to
        // this check.
        const bool part = id.rfind("stem_", 0) == 0 || id.rfind("leaf_", 0) == 0 || id.rfind("flower_", 0) == 0 ||
                          id.rfind("stalk_", 0) == 0 || id == "nest_branch" || id == "ground";
        if (!part) continue;
        ++scene;
        ASSERT_EQ(images.count(id), 1u) << id;
        // The values are compared as text, so "10" and "10.0" count as different, and an attribute
        // missing on both sides counts as equal.
        for (const char* a : {"atlas", "asset", "alignh", "alignv", "x", "y", "pivotx", "pivoty", "flip_h"})
            EXPECT_STREQ(images[id].attribute(a).value(), item.attribute(a).value()) << id << " " << a;
        EXPECT_STREQ(images[id].attribute("alignv").value(), "b") << id;
    }
    // At least 40 parts must have been compared. Without this line the check would also pass if
    // the ids changed and the loop matched nothing.
    EXPECT_GE(scene, 17 * 2 + 2 + 4);
    // Equal asset names mean equal pictures only if the atlas id stands for the same file in both
    // descriptions.
    EXPECT_EQ(atlases["gfx1"], climb.atlases["gfx1"]);
    // The coins stand on the scene too, and the pod with them.
    for (int i = 1; i <= 9; ++i) EXPECT_STREQ(images["coin" + std::to_string(i)].attribute("alignv").value(), "b") << i;
    EXPECT_STREQ(anims["pod"].attribute("alignv").value(), "b");
    EXPECT_STREQ(skeletons["nest"].attribute("alignv").value(), "b");
}

// ---------------------------------------------------------------- chopping the beanstalk

void GameDescription::chopHoldsEveryItem() {
    // The map is empty both for an atlas id the description lacks and for an unreadable file; the
    // message shows which name was tried.
    const auto sizes = atlas("chop");
    ASSERT_FALSE(sizes.empty()) << atlases["chop"];
    EXPECT_STREQ(screen.attribute("id").value(), "chop_beanstalk");
    EXPECT_STREQ(screen.attribute("layout").value(), "false");
    EXPECT_STREQ(screen.child("type").text().get(), "ChopScreen");
    std::vector<std::string> pictures = {"chop_10_top", "chop_10_bottom", "stalk", "hand", "pointer_left", "pointer_right"};
    // With these ten stages and 6 characters of 8 parts each, the list comes to 64 images.
    for (int i = 0; i < 10; ++i) pictures.push_back("chop_" + std::to_string(i));
    for (const char* colour : {"yellow", "blue", "green", "red", "purple", "pink"})
        for (const char* part : {"_body", "_eyes_open", "_eyes_mid", "_blink", "_eyes_up", "_eyes_mid_up", "_mouth_smile",
                                 "_mouth_o"})
            pictures.push_back(std::string(colour) + part);
    for (const auto& id : pictures) EXPECT_EQ(images.count(id), 1u) << id;
    // Looked up in the atlas and not among the images, since the description need not place them.
    for (const char* t : {"particle1", "particle2", "particle3", "star"}) EXPECT_EQ(sizes.count(t), 1u) << t;
    std::vector<std::string> ids = {"fall", "crash", "swish_1", "swish_2", "music", "win"};
    for (int i = 1; i <= 8; ++i) ids.push_back("axe" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) ids.push_back("roar_" + std::to_string(i));
    for (const auto& id : ids) EXPECT_EQ(sounds.count(id), 1u) << id;
    ASSERT_EQ(regions.count("chop_area"), 1u);
    for (const char* handler : {"triggered", "pressed", "released"})
        EXPECT_FALSE(regions["chop_area"].attribute(handler)) << "the stroke area must let touches through";
    EXPECT_EQ(transitions.count("next_screen"), 1u);
}

void GameDescription::chopStagesAndHalvesShareOnePlace() {
    // The ten stage pictures and the two felled halves share one place, centred 20 units above the stage's
    // middle where the screen puts the stroke area.
    const auto sizes = atlas("chop");
    ASSERT_FALSE(sizes.empty()) << atlases["chop"];
    // Where a centred picture's top-left lands on a w x h stage.
    auto topLeft = [&](const std::string& id, double w, double h) {
        // at() throws for an unknown id and adds nothing to the map; gtest reports the exception
        // as a failure of this test.
        const pugi::xml_node img = images.at(id);
        const auto [tw, th] = sizes.at(img.attribute("asset").value());
        EXPECT_STREQ(img.attribute("alignh").value(), "c") << id;
        EXPECT_STREQ(img.attribute("alignv").value(), "c") << id;
        // A picture of 200 x 300 with x = 0 and y = -20 on a 480 x 320 stage has its corner at
        // (140, -10). Both alignments are checked in here, since the formula is true for centred
        // pictures only.
        return std::pair<double, double>{w / 2 + img.attribute("x").as_double() - tw / 2,
                                         h / 2 + img.attribute("y").as_double() - th / 2};
    };
    // Here "chop_0" is the texture's name; below it is also used as the id of the image, so the
    // two have to stay the same.
    const auto [w0, h0] = sizes.at("chop_0");
    EXPECT_GE(w0, 160);  // wide enough to see, narrow enough for a child's stroke
    EXPECT_LE(w0, 220);
    for (const auto& [sw, sh] : std::vector<std::pair<double, double>>{{480, 320}, {512, 384}, {609, 282}, {768, 1024}}) {
        const auto first = topLeft("chop_0", sw, sh);
        // Amounts to x = 0 and y = -20 for the first stage. The other pictures are then compared
        // with it and not with numbers of their own.
        EXPECT_DOUBLE_EQ(first.first, (sw - w0) / 2);
        EXPECT_DOUBLE_EQ(first.second, (sh - h0) / 2 - 20);
        for (int i = 1; i < 10; ++i) {
            const std::string id = "chop_" + std::to_string(i);
            // Together with the equal corner this makes the ten stages cover the same rectangle,
            // so exchanging one for the next does not make the stalk jump.
            EXPECT_EQ(sizes.at(id), sizes.at("chop_0")) << id;
            EXPECT_EQ(topLeft(id, sw, sh), first) << id;
        }
        // For the halves only the corner is compared; their size may differ from that of the
        // stages.
        for (const char* id : {"chop_10_top", "chop_10_bottom"}) EXPECT_EQ(topLeft(id, sw, sh), first) << id;
        // The stalk above stands on the section; the hand's far end lies inside the stage.
        const auto stalk = topLeft("stalk", sw, sh);
        // The foot of the stalk may miss the section's top edge by up to 4 units, and its own top
        // has to reach the stage's upper edge. The 1024 high stage demands most: with a section
        // 300 high its top is at 512 - 150 - 20 = 342, so the stalk must be about that long.
        EXPECT_NEAR(stalk.second + sizes.at("stalk").second, first.second, 4);
        EXPECT_LE(stalk.second, 0);
    }
    // An absent attribute reads as "". A pivot would shift the drawn half away from the place that
    // was compared above.
    EXPECT_EQ(std::string(images["chop_10_top"].attribute("pivotx").value()), "");
}

// ---------------------------------------------------------------- the table

// The cases of single games, by their description file; each runs in every edition that ships the game.
struct GameCases {
    // Has to equal the description column of the game table letter for letter, as allCases() joins
    // the two by this name.
    const char* description;
    // The names become part of the tests' names, so they hold letters and digits only and must
    // differ within one game.
    std::vector<std::pair<const char*, Check>> cases;
};

// The table is built on the first call, so it is ready whenever gtest asks for the parameters,
// whatever the order in which static objects are set up.
const std::vector<GameCases>& gameCases() {
    static const std::vector<GameCases> table = {
        {"1_plant_bean_screen.xml", {{"HoldsEveryItemTheGameAndTheStoryBaseNeed", &GameDescription::plantHoldsEveryItem}}},
        {"5_heal_bird_screen.xml", {{"HoldsEveryItemTheGameAndTheStoryBaseNeed", &GameDescription::healHoldsEveryItem}}},
        {"7_open_gate_screen.xml",
         {{"HoldsEveryItemTheGameAndTheStoryBaseNeed", &GameDescription::gateHoldsEveryItem},
          {"TheChainTilesAndCoversTheTallestStageWithItsCoverAfterIt", &GameDescription::gateChainTilesAndCoversTheTallestStage},
          {"TheWallCoversEveryStageOnceFitted", &GameDescription::gateWallCoversEveryStage}}},
        {"9_feed_cat_screen.xml",
         {{"HoldsEveryItemTheGameAndTheStoryBaseNeed", &GameDescription::catHoldsEveryItem},
          {"TheFeedingPointLiesInTheDrawnMouth", &GameDescription::catFeedingPointLiesInTheDrawnMouth},
          {"TheCatStaysClearOfTheSettingsButtonAndTheSpotsOfTheMouth",
           &GameDescription::catStaysClearOfTheSettingsButtonAndTheMouthsSpots}}},
        {"11_free_chicken_screen.xml",
         {{"HoldsEveryItemTheGameAndTheStoryBaseNeed", &GameDescription::chickenHoldsEveryItem},
          {"EveryCupStandsOnADeadEndOfTheMaze", &GameDescription::chickenCupsStandOnDeadEnds},
          {"TheLaidEggEntersJustAboveTheStartPoint", &GameDescription::chickenLaidEggEntersAboveTheStart}}},
        {"13_descend_beanstalk_screen.xml",
         {{"HoldsEveryItemTheGameAndItsKitAskFor", &GameDescription::descendHoldsEveryItem},
          {"TheSceneIsTheClimbingGamesBeanstalkStandingOnTheStagesBottom", &GameDescription::descendSceneIsTheClimbingGames}}},
        {"14_chop_beanstalk_screen.xml",
         {{"HoldsEveryItemTheGameAsksFor", &GameDescription::chopHoldsEveryItem},
          {"TheStagesAndTheFelledHalvesShareOnePlaceOnEveryStage", &GameDescription::chopStagesAndHalvesShareOnePlace}}},
    };
    return table;
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    // A game with three cases that ships in both editions yields 2 x (1 + 3) = 8 tests. A game
    // without cases of its own still gets the asset check for each edition.
    for (const auto& row : gameTable())
        for (const auto& [edition, ships] : {std::pair{LITE, row.lite}, std::pair{FULL, row.full}}) {
            if (!ships) continue;
            out.push_back({row, edition, "PassesTheAssetCheck", &GameDescription::passesTheAssetCheck});
            // No match simply adds nothing, and an entry whose file is missing from the table goes
            // unnoticed here; the last test looks for that.
            for (const auto& game : gameCases())
                if (row.description == game.description)
                    for (const auto& [name, check] : game.cases) out.push_back({row, edition, name, check});
        }
    return out;
}

// gtest accepts only letters, digits and underscores in these names and wants each to be unique.
// The key, the edition and the case name together make it so, in the form
// <key>_Lite_PassesTheAssetCheck.
INSTANTIATE_TEST_SUITE_P(Games, GameDescription, ::testing::ValuesIn(allCases()), [](const auto& info) {
    const Case& c = info.param;
    return c.game.key + (c.edition == std::string(LITE) ? "_Lite_" : "_Full_") + c.name;
});

// A game's cases run only while its description is a row of the game table.
TEST(GameDescriptionTable, EveryGameWithCasesIsARowOfTheGameTable) {
    // Reads the table again on its own, apart from the parameterised tests, so it still runs and
    // reports when the table yields no case at all.
    const auto rows = gameTable();
    ASSERT_FALSE(rows.empty()) << "assets/games.txt lists no built game";
    // Editions play no part here: a row without one satisfies this test too.
    for (const auto& game : gameCases())
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const GameRow& r) { return r.description == game.description; }))
            << game.description << " is no game of the table: its cases would not run";
}

}  // namespace
}  // namespace tools_test
