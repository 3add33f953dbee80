#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>

#include "ToolFixture.h"

// The maze game's description as built into the full edition: every reference resolves, it holds every item the
// screen and the story base ask for, each cup's point (as the screen reads it) falls on a dead end of the maze on
// small, middle and wide stages, and the egg the chicken lays enters just above the start point.
namespace tools_test {
namespace {

const char* const DESCRIPTION = "11_free_chicken_screen.xml";
constexpr double STEP = 20.5;

// The maze's dead ends (row, column); the start point is 6.10.
const std::set<std::pair<int, int>> DEAD_ENDS = {{4, 0}, {6, 20}, {12, 8}, {12, 10}, {12, 16}, {12, 20}};

class FreeChickenDescription : public ToolFixture {
protected:
    fs::path edition() const { return fs::path(POMKINS_BINARY_DIR) / "apps" / "assets_android"; }
    fs::path description() const { return edition() / "screen_xml" / DESCRIPTION; }

    void SetUp() override {
        ToolFixture::SetUp();
        if (!fs::is_regular_file(description())) GTEST_SKIP() << description() << " is not built";
        ASSERT_TRUE(doc.load_file(description().c_str()));
        screen = doc.child("screen");
        for (pugi::xml_node sec : screen.children("images"))
            for (pugi::xml_node n : sec.children("image")) images[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("btns"))
            for (pugi::xml_node n : sec.children()) buttons[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("audio"))
            for (pugi::xml_node n : sec.children("item")) sounds[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("transitions"))
            for (pugi::xml_node n : sec.children("item")) transitions[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("animations"))
            for (pugi::xml_node n : sec.children()) anims[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("skeletons"))
            for (pugi::xml_node n : sec.children()) skeletons[n.attribute("id").value()] = n;
        for (pugi::xml_node sec : screen.children("textures"))
            for (pugi::xml_node n : sec.children()) atlases[n.attribute("id").value()] = n.text().get();
        ASSERT_TRUE(atlases.count("bg"));
        bg = textures(edition() / "gfx" / atlases["bg"]);
    }

    static std::map<std::string, std::pair<int, int>> textures(const fs::path& atlasXml) {
        std::map<std::string, std::pair<int, int>> out;
        pugi::xml_document d;
        if (!d.load_file(atlasXml.c_str())) return out;
        for (pugi::xml_node s : d.child("TextureAtlas").children("SubTexture")) {
            const bool framed = s.attribute("frameWidth");
            out[s.attribute("name").value()] = {
                framed ? s.attribute("frameWidth").as_int() : s.attribute("width").as_int(),
                framed ? s.attribute("frameHeight").as_int() : s.attribute("height").as_int()};
        }
        return out;
    }

    // An image's x and y as the screen reads them on a W x H stage (alignment of its own size; the pivot moves
    // only its art), and its size.
    struct Placed {
        double x, y, w, h;
    };
    Placed placed(const std::string& id, double W, double H) {
        pugi::xml_node n = images[id];
        const auto size = bg[n.attribute("asset").value()];
        const double w = size.first, h = size.second;
        const std::string ah = n.attribute("alignh").value(), av = n.attribute("alignv").value();
        double x = n.attribute("x").as_double(), y = n.attribute("y").as_double();
        if (ah == "c") x += W / 2 - w / 2;
        if (ah == "r") x += W - w;
        if (av == "c") y += H / 2 - h / 2;
        if (av == "b") y += H - h;
        return {x, y, w, h};
    }
    // The grid point the maze finds under a point of the stage, or (-1, -1).
    static std::pair<int, int> gridPoint(double px, double py, double W, double H) {
        const double mx = std::trunc(W) * 0.5 - 10 * STEP, my = std::trunc(H) * 0.5 - 6 * STEP;
        const double c = std::floor((px - mx + STEP / 2) / STEP), r = std::floor((py - my + STEP / 2) / STEP);
        if (c < 0 || c > 20 || r < 0 || r > 12) return {-1, -1};
        return {static_cast<int>(r), static_cast<int>(c)};
    }

    pugi::xml_document doc;
    pugi::xml_node screen;
    std::map<std::string, pugi::xml_node> images, buttons, sounds, transitions, anims, skeletons;
    std::map<std::string, std::string> atlases;
    std::map<std::string, std::pair<int, int>> bg;
};

TEST_F(FreeChickenDescription, PassesTheAssetCheck) {
    ASSERT_TRUE(transitions.count("next_screen"));
    auto r = checkDescriptionAlone(edition(), DESCRIPTION,
                                   {transitions["next_screen"].attribute("target").value(), "main_menu"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 problem(s)"), std::string::npos) << r.output;
}

TEST_F(FreeChickenDescription, HoldsEveryItemTheGameAndTheStoryBaseNeed) {
    EXPECT_STREQ(screen.attribute("id").value(), "free_the_chicken");
    EXPECT_STREQ(screen.child("type").text().get(), "FreeChickenScreen");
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
    const std::string frames = anims["egg"].attribute("texture_id").value();
    int nFrames = 0;
    for (const auto& [name, size] : bg)
        if (name.rfind(frames, 0) == 0) {
            ++nFrames;
            EXPECT_EQ(size, bg["egg_idle"]) << name;
        }
    EXPECT_GE(nFrames, 2);
    ASSERT_TRUE(skeletons.count("chicken"));
    EXPECT_STREQ(skeletons["chicken"].attribute("motion").value(), "chicken_idle");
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
    EXPECT_TRUE(textures(edition() / "gfx" / atlases["lightbox"]).count("star"));
    ASSERT_TRUE(transitions.count("main_menu"));
    EXPECT_STREQ(transitions["main_menu"].attribute("target").value(), "main_menu");
}

TEST_F(FreeChickenDescription, EveryCupStandsOnADeadEndOfTheMaze) {
    const double stages[][2] = {{480, 320}, {512, 384}, {640, 400}, {609, 282}, {480, 270}};
    for (const auto& s : stages) {
        const double W = s[0], H = s[1];
        std::set<std::pair<int, int>> found;
        for (int n = 1; n <= 6; ++n) {
            const std::string cup = "cup_" + std::to_string(n), inCup = "egg_in_cup_" + std::to_string(n);
            const Placed p = placed(cup, W, H);
            const auto at = gridPoint(p.x, p.y + p.h / 2, W, H);
            EXPECT_TRUE(DEAD_ENDS.count(at)) << cup << " on " << W << "x" << H << " finds " << at.first << "."
                                              << at.second;
            found.insert(at);
            // The egg in the cup stands where the cup stands (its burst is at its place).
            const Placed q = placed(inCup, W, H);
            EXPECT_DOUBLE_EQ(q.x, p.x) << inCup;
            EXPECT_DOUBLE_EQ(q.y + q.h / 2, p.y + p.h / 2) << inCup;
            // The cup is drawn on its dot (pivotx puts its middle on its x) and inside the stage.
            EXPECT_DOUBLE_EQ(images[cup].attribute("pivotx").as_double(), 0.5) << cup;
            EXPECT_GE(p.x - p.w / 2, 0) << cup << " on " << W << "x" << H;
            EXPECT_LE(p.x + p.w / 2, W) << cup << " on " << W << "x" << H;
            EXPECT_LE(p.y + p.h / 2, H) << cup << " on " << W << "x" << H;
        }
        EXPECT_EQ(found.size(), 6u) << W << "x" << H;
    }
}

TEST_F(FreeChickenDescription, TheLaidEggEntersJustAboveTheStartPoint) {
    ASSERT_TRUE(anims.count("egg"));
    const auto frame = bg["egg_idle"];
    const double side = 2 * std::floor(frame.first);
    const double py = anims["egg"].attribute("pivoty").as_double();
    // The egg's height: its touch square about its origin and its picture standing on its feet there.
    const double top = std::min(-side / 2, -py * frame.second), bottom = std::max(side / 2, (1 - py) * frame.second);
    const double eggH = bottom - top;
    for (const auto& s : std::vector<std::pair<double, double>>{{480, 320}, {512, 384}, {640, 400}}) {
        const double W = s.first, H = s.second;
        const Placed maze = placed("maze", W, H);
        const double chickenY = std::trunc(maze.y) - 10;
        const double ex = W / 2 + 35 - W / 2, ey = chickenY + 178 - eggH - H / 2;  // from the start point
        // in the empty block above the start point: rows 0 to 5, columns 7 to 13
        EXPECT_GT(ex, -3 * STEP);
        EXPECT_LT(ex, 3 * STEP);
        EXPECT_GT(ey, -6 * STEP) << W << "x" << H;
        EXPECT_LT(ey, -0.5 * STEP) << W << "x" << H;
        // The maze picture is centred on the stage, so its paths lie on the grid.
        EXPECT_DOUBLE_EQ(maze.x + maze.w / 2, W / 2);
        EXPECT_DOUBLE_EQ(maze.y + maze.h / 2, H / 2);
    }
}

}  // namespace
}  // namespace tools_test
