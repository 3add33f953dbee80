/*
 * Runs the skeleton tool as a separate program and reads its pictures back through the kit. The
 * flag tests write a small recipe and its SVG parts, then check the sizes, pivots, pose and draw
 * order held in the PNG of each density, or that a refused recipe leaves the output folder empty.
 * The nest test builds a shipped recipe in its set-up, loads the double-density file into a
 * factory, and plays one armature on a stage, checking bounds, completion events and screenshot
 * pixels. There the motions run in sequence on one armature, so later checks depend on earlier
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/bones/Armature.h"
#include "kit/bones/BonesFactory.h"
#include "kit/bones/SkeletonData.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"

#include "ToolFixture.h"

namespace tools_test {
namespace {

// The shadow slot reuses the cloth part through "part", and its z of -1 puts it behind the pole
// although it is listed last. The pole's pivot is given here, while the cloth slot gives none and
// so takes the one in its SVG.
const char* kFlagRecipe = R"({
  "bones": [{"name": "pole", "x": 20, "y": 40}, {"name": "cloth", "parent": "pole", "x": 2, "y": -30}],
  "slots": [
    {"name": "pole", "bone": "pole", "pivot": {"x": 2, "y": 32}},
    {"name": "cloth", "bone": "cloth", "z": 1},
    {"name": "shadow", "bone": "pole", "part": "cloth", "z": -1, "alpha": 0.5}
  ],
  "motions": [
    {"name": "wave", "duration": 1, "loop": true, "bones": {"cloth": [{"t": 0, "rotation": 0}, {"t": 0.5, "rotation": 0.3}]}}
  ]
})";

class SkeletonTool : public ToolFixture {
protected:
    // The parts go in a folder named after the recipe, flag for flag.skel.json. The file names
    // must match the slots' names, since the pole and cloth slots name no part of their own.
    void writeParts() const {
        write("animation/flag/pole.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="32">)"
                                         R"(<rect width="4" height="32" fill="#553311"/></svg>)");
        write("animation/flag/cloth.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="12" data-pivot-x="0" data-pivot-y="1">)"
              R"(<rect width="20" height="12" fill="#ff0000"/></svg>)");
    }
    RunResult make(const fs::path& recipe) const {
        return run(toolPath("skeleton", "pomkins-skeleton"), q(recipe) + " --out " + q(dir / "out/flag"));
    }
    static std::vector<std::uint8_t> bytes(const fs::path& p) {
        std::string s = read(p);
        return std::vector<std::uint8_t>(s.begin(), s.end());
    }
};

TEST_F(SkeletonTool, EveryDensityReadsBackWithTheSameStageSizes) {
    writeParts();
    const auto result = make(write("animation/flag.skel.json", kFlagRecipe));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(filesIn(dir / "out"), (std::vector<std::string>{"flag.png", "flag@2x.png", "flag@4x.png"}));
    // The scale is the number of picture pixels to one stage unit, as the file name's suffix
    // states it.
    struct Case {
        const char* file;
        double scale;
    } cases[] = {{"flag.png", 1}, {"flag@2x.png", 2}, {"flag@4x.png", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto data = kit::SkeletonData::fromPng(bytes(dir / "out" / c.file));
        ASSERT_TRUE(data);
        EXPECT_DOUBLE_EQ(data->scale(), c.scale);
        const kit::ArmatureData* flag = data->armature("flag");  // named after the recipe
        ASSERT_TRUE(flag);
        ASSERT_EQ(flag->slots.size(), 3u);
        const kit::SlotData& pole = flag->slots[0];
        const kit::SlotData& cloth = flag->slots[1];
        const kit::SlotData& shadow = flag->slots[2];
        EXPECT_DOUBLE_EQ(pole.region.w / c.scale, 4);
        EXPECT_DOUBLE_EQ(pole.region.h / c.scale, 32);
        EXPECT_DOUBLE_EQ(pole.pivotY / c.scale, 32);
        EXPECT_DOUBLE_EQ(cloth.region.w / c.scale, 20);
        EXPECT_DOUBLE_EQ(cloth.pivotY / c.scale, 1);  // from the picture's own pivot
        // Two slots showing one part share its place on the picture.
        EXPECT_EQ(shadow.region.x, cloth.region.x);
        EXPECT_EQ(shadow.region.y, cloth.region.y);
        EXPECT_DOUBLE_EQ(shadow.alpha, 0.5);
        EXPECT_EQ(shadow.depth, -1);
        // Bones stay in stage units at every density.
        EXPECT_DOUBLE_EQ(flag->bones[1].rest.y, -30);
        // Time 0.5 falls exactly on the second key, so the rotation is that key's 0.3 with no
        // blending to allow for.
        auto pose = data->sample("flag", "wave", 0.5);
        ASSERT_TRUE(pose);
        EXPECT_NEAR(pose->bones[1].local.rotation, 0.3, 1e-12);
        // The entries are slot indices from back to front: shadow (2) at z -1, pole (0) with no z
        // given, cloth (1) at z 1.
        EXPECT_EQ(pose->drawOrder, (std::vector<int>{2, 0, 1}));
    }
}

// Each case breaks one thing and looks for a piece of the message that points to it. The motion
// case, for example, puts a key at t 3 in a motion that lasts 1. A null cloth keeps the good SVG
// from writeParts, so the fault then lies in the recipe alone.
TEST_F(SkeletonTool, ABadRecipeOrPartNamesItAndWritesNothing) {
    struct Case {
        const char* what;
        std::string recipe;
        const char* cloth;  // the cloth part's SVG
        const char* says;
    } cases[] = {
        {"bad json", "{ nope", nullptr, "flag.skel.json: not valid JSON"},
        {"no slots", R"({"bones": [{"name": "pole"}]})", nullptr, "\"slots\" is missing"},
        {"missing part", R"({"bones": [{"name": "pole"}], "slots": [{"name": "sail", "bone": "pole"}]})", nullptr,
         "sail.svg: no such part"},
        {"part outside its folder",
         R"({"bones": [{"name": "pole"}], "slots": [{"name": "s", "bone": "pole", "part": "../x"}]})", nullptr,
         "without folders"},
        {"unknown bone", R"({"bones": [{"name": "pole"}], "slots": [{"name": "cloth", "bone": "mast"}]})", nullptr,
         "mast"},
        {"bad motion key",
         R"({"bones": [{"name": "pole"}], "slots": [{"name": "cloth", "bone": "pole"}],
             "motions": [{"name": "m", "duration": 1, "bones": {"pole": [{"t": 3, "x": 1}]}}]})",
         nullptr, "flag.skel.json: "},
        {"bad svg", kFlagRecipe, "<svg oops", "cloth.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps one case's files from deciding the next. The parts
        // must be written after this, and a broken cloth after them, or the good one would replace
        // it.
        fs::remove_all(dir);
        writeParts();
        if (c.cloth) write("animation/flag/cloth.svg", c.cloth);
        // An older build must not survive a failed one either.
        write("out/flag@2x.png", "old");
        const auto result = make(write("animation/flag.skel.json", c.recipe));
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.output.find("pomkins-skeleton: "), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
        EXPECT_TRUE(filesIn(dir / "out").empty()) << result.output;
    }
}

// The shipped nest, made by the tool and played by the kit on a stage of content scale 2.
class NestSkeleton : public HeadlessFixture {
protected:
    // The base set-up comes first because the factory is built on the runtime's textures. A failed
    // ASSERT in here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        HeadlessFixture::SetUp();
        kit::Log::inst().setEcho(false);
        // The process id keeps test processes running at the same time out of each other's folder.
        out = fs::temp_directory_path() / ("pomkins_nest_" + std::to_string(getpid()));
        fs::remove_all(out);
        const std::string command = toolPath("skeleton", "pomkins-skeleton").string() + " '" +
                                    POMKINS_SOURCE_DIR + "/assets/common/animation/nest.skel.json' --out '" +
                                    (out / "nest").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(out / "nest@2x.png", std::ios::binary);
        std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        factory = std::make_shared<kit::BonesFactory>(runtime->textures());
        factory->parseData(png, "nest@2x.png");
        factory->advanceTime(0);
        ASSERT_TRUE(factory->hasData());
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw when removal fails, so the base TearDown is still
        // reached.
        fs::remove_all(out, ec);
        HeadlessFixture::TearDown();
    }
    fs::path out;
    std::shared_ptr<kit::BonesFactory> factory;
};

TEST_F(NestSkeleton, HatchesThenCheeps) {
    auto nest = factory->buildArmature("nest");
    ASSERT_TRUE(nest);
    int completes = 0;
    nest->addEventListener(kit::Event::COMPLETE, [&](kit::Event&) { ++completes; });
    ASSERT_TRUE(nest->gotoAndPlay("unhatched"));
    nest->advanceTime(0);
    // Drawn at stage size: the file's pixels halved. Its bottom middle sits on the root bone.
    nest->display()->setScale(0.5);
    nest->display()->setPosition(-10, -20);  // the root bone at stage (44, 68)
    runtime->stage()->addChild(nest->display());
    // The climbing game places the nest by these bounds: the drawing's bottom middle on the root bone, its
    // left at a tenth of its width and its top at 0.375 of its height.
    kit::Rectangle b = nest->display()->getBounds(nest->display().get());
    // Bounds are in file pixels, hence the halving. The middle is 9 + 90 / 2 = 54 and the bottom
    // 24 + 64 = 88, so the root bone lies at (54, 88) in the drawing. The position (-10, -20) then
    // brings it to stage (44, 68).
    EXPECT_NEAR(b.width / 2, 90, 0.5);
    EXPECT_NEAR(b.height / 2, 64, 0.5);
    EXPECT_NEAR(b.x / 2, 9, 0.5);
    EXPECT_NEAR(b.y / 2, 24, 0.5);
    // Screenshots have two pixels to a stage unit, so stage (44, 30) is read at pixel (88, 60).
    const kit::Rgba egg = runtime->screenshot().pixel(2 * 44, 2 * 30);  // the whole egg
    EXPECT_GT(egg.r, 200);
    EXPECT_GT(egg.b, 180);

    // 180 steps of 1/60 make 3 seconds, during which the looping motion must report no completion.
    for (int i = 0; i < 180; ++i) nest->advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 0);  // looping
    ASSERT_TRUE(nest->gotoAndPlay("hatch"));
    // 80 steps are about 1.33 seconds, enough for the hatching to end and report its completion
    // exactly once.
    for (int i = 0; i < 80; ++i) nest->advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(nest->gotoAndPlay("cheep"));
    nest->advanceTime(0.1);
    const kit::Bitmap shot = runtime->screenshot();
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    shot.savePng(std::string(POMKINS_BINARY_DIR) + "/nest_cheep_screenshot.png");
    const kit::Rgba chick = shot.pixel(2 * 44, 2 * 11);  // the chick's forehead, where the egg's top was
    // High red and green with low blue means yellow. The egg was checked for blue above 180, so
    // the limit of 120 tells the two apart.
    EXPECT_GT(chick.r, 200);
    EXPECT_GT(chick.g, 170);
    EXPECT_LT(chick.b, 120);
}

}  // namespace
}  // namespace tools_test
