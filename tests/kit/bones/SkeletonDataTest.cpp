/*
 * Parses one small bird skeleton and checks what comes out: bones reordered with parents first,
 * world matrices and alpha carried down the chain, motions sampled over time, and slots sorted by
 * depth. birdJson supplies a valid document, which the tests turn into text and parse again. The
 * failure tests break one thing at a time and look for a matching line in the shared log, which is
 * emptied before every test. The last test goes through a PNG, where regions must also fit the
 * picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "kit/bones/BonesFixture.h"
#include "kit/bones/PngTextChunk.h"
#include "kit/bones/SkeletonData.h"
#include "kit/runtime/Log.h"

using namespace kit;
using nlohmann::json;

namespace {

constexpr double kPi = std::numbers::pi;

// A bird: body at the root, a wing on the body (declared before its parent), a feather on the wing.
json birdJson() {
    // nlohmann reads a braced list of pairs that start with a string as an object and other lists
    // as arrays, so the brace depth decides the shape. Tests reach into this by position: bones 0,
    // 1 and 2 are wing, body and feather as declared here, but body, wing and feather once parsed.
    return json{
        {"version", 1},
        {"scale", 2},
        {"armatures",
         {{{"name", "bird"},
           {"bones",
            {{{"name", "wing"}, {"parent", "body"}, {"x", 10}, {"y", 0}, {"scaleX", 2}},
             {{"name", "body"}, {"x", 100}, {"y", 50}, {"rotation", kPi / 2}, {"alpha", 0.5}},
             {{"name", "feather"}, {"parent", "wing"}, {"x", 5}, {"alpha", 0.5}}}},
           {"slots",
            {{{"name", "wing"}, {"bone", "wing"}, {"region", {{"x", 0}, {"y", 0}, {"w", 16}, {"h", 8}}},
              {"pivot", {{"x", 2}, {"y", 4}}}, {"z", 1}},
             {{"name", "body"}, {"bone", "body"}, {"region", {{"x", 16}, {"y", 0}, {"w", 16}, {"h", 16}}},
              {"z", 1}},
             {{"name", "feather"}, {"bone", "feather"}, {"region", {{"x", 32}, {"y", 0}, {"w", 4}, {"h", 4}}},
              {"z", 0}, {"alpha", 0.5}}}},
           {"motions",
            {{{"name", "flap"},
              {"duration", 1.0},
              {"loop", true},
              {"bones",
               {{"wing",
                 {{{"t", 0.0}, {"rotation", 0.0}, {"y", 0}},
                  {{"t", 0.5}, {"rotation", 1.0}},
                  {{"t", 1.0}, {"rotation", 0.0}, {"y", 4}}}}}},
              {"slots", {{"feather", {{{"t", 0.5}, {"z", 5}}, {{"t", 0.75}, {"z", 0}}}}}}},
             {{"name", "land"},
              {"duration", 2.0},
              {"bones", {{"body", {{{"t", 0.5}, {"x", 0}}, {{"t", 1.5}, {"x", 40}}}}}}}}}}}}};
}

class SkeletonDataTest : public testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
};

}  // namespace

TEST_F(SkeletonDataTest, ParsesArmaturesWithParentsFirst) {
    auto data = SkeletonData::parse(birdJson().dump());
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(data->scale(), 2);
    const ArmatureData* bird = data->armature("bird");
    ASSERT_TRUE(bird);
    ASSERT_EQ(bird->bones.size(), 3u);
    EXPECT_EQ(bird->bones[0].name, "body");
    EXPECT_EQ(bird->bones[1].name, "wing");
    // Parent numbers are positions in the reordered list, not in the JSON, so a bone's parent has
    // a lower number than the bone.
    EXPECT_EQ(bird->bones[1].parent, 0);
    EXPECT_EQ(bird->bones[2].parent, 1);
    EXPECT_EQ(bird->slots[0].bone, 1);  // the wing slot hangs on the wing bone, wherever it moved
    EXPECT_DOUBLE_EQ(bird->slots[0].pivotY, 4);
    EXPECT_TRUE(bird->motion("flap")->loop);
    EXPECT_FALSE(bird->motion("land")->loop);
}

TEST_F(SkeletonDataTest, WorldTransformsFollowTheParentChain) {
    auto data = SkeletonData::parse(birdJson().dump());
    ASSERT_TRUE(data);
    // An empty motion name gives the rest pose, with the placements as declared.
    auto pose = data->sample("bird", "", 0);
    ASSERT_TRUE(pose);
    // body turned a quarter clockwise at (100, 50): its x axis points down the screen.
    const Affine2D& body = pose->bones[0].world;
    // A quarter turn sends (x, y) to (100 - y, 50 + x), so (10, 0) lands on (100, 60).
    EXPECT_NEAR(body.transformX(10, 0), 100, 1e-9);
    EXPECT_NEAR(body.transformY(10, 0), 60, 1e-9);
    // The wing sits 10 along the body and doubles x; the feather 5 further along the wing: 10 more down.
    const Affine2D& feather = pose->bones[2].world;
    EXPECT_NEAR(feather.tx, 100, 1e-9);
    EXPECT_NEAR(feather.ty, 70, 1e-9);
    // The columns (a, b) and (c, d) are the images of the x and y axes: x points down and is
    // doubled by the wing, y points left.
    EXPECT_NEAR(feather.a, 0, 1e-9);
    EXPECT_NEAR(feather.b, 2, 1e-9);
    EXPECT_NEAR(feather.c, -1, 1e-9);
    EXPECT_NEAR(feather.d, 0, 1e-9);
    // The local matrix is the bone's own placement.
    EXPECT_NEAR(pose->bones[1].localMatrix.a, 2, 1e-9);
    EXPECT_NEAR(pose->bones[1].localMatrix.tx, 10, 1e-9);
    // Alpha multiplies down: body 0.5, feather 0.5, feather's slot 0.5.
    EXPECT_DOUBLE_EQ(pose->bones[2].alpha, 0.25);
    // The wing declares no alpha and counts as 1, so the bone has 0.5 * 1 * 0.5 and the slot
    // halves it again.
    EXPECT_DOUBLE_EQ(pose->slots[2].alpha, 0.125);
}

TEST_F(SkeletonDataTest, MotionTiming) {
    auto data = SkeletonData::parse(birdJson().dump());
    ASSERT_TRUE(data);
    // Each field is interpolated between the keys that set it. The flap key at 0.5 leaves y out,
    // so y runs straight from 0 to 4 over the whole second and is 1 at 0.25, while rotation has
    // already reached 0.5. Time -0.25 wraps to 0.75, giving y 3. Key values replace the bone's
    // own: in "land" x goes from 0 to 40 and is 20 halfway, though the body rests at 100.
    struct Case {
        std::string motion;
        double time;
        int bone;
        double rotation, x, y;
    } cases[] = {
        {"flap", 0.25, 1, 0.5, 10, 1},
        {"flap", 0.5, 1, 1.0, 10, 2},
        {"flap", 1.25, 1, 0.5, 10, 1},  // loops wrap
        {"flap", -0.25, 1, 0.5, 10, 3},
        {"flap", 1.0, 1, 0.0, 10, 0},   // the loop's end is its start
        {"land", 0.0, 0, kPi / 2, 0, 50},  // before the first key: its value holds
        {"land", 1.0, 0, kPi / 2, 20, 50},
        {"land", 1.75, 0, kPi / 2, 40, 50},
        {"land", 9.0, 0, kPi / 2, 40, 50},  // others clamp
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.motion << " at " << c.time);
        auto pose = data->sample("bird", c.motion, c.time);
        ASSERT_TRUE(pose);
        const BoneTransform& local = pose->bones[std::size_t(c.bone)].local;
        EXPECT_NEAR(local.rotation, c.rotation, 1e-9);
        EXPECT_NEAR(local.x, c.x, 1e-9);
        EXPECT_NEAR(local.y, c.y, 1e-9);
    }
}

TEST_F(SkeletonDataTest, DepthOrderFollowsDepthChanges) {
    auto data = SkeletonData::parse(birdJson().dump());
    ASSERT_TRUE(data);
    // Depth jumps at a key and isn't blended: it is still 5 at 0.74 and 0 at 0.75. Before the
    // first key the feather sits at 0 rather than that key's 5, unlike bone values, which hold
    // their first key backwards. Entries are slot numbers from back to front.
    struct Case {
        double time;
        std::vector<int> order;
    } cases[] = {
        {0.0, {2, 0, 1}},   // feather at 0; wing and body tie at 1 and keep their declared order
        {0.5, {0, 1, 2}},   // the feather comes to the front
        {0.74, {0, 1, 2}},
        {0.75, {2, 0, 1}},
    };
    // One Pose serves all the cases, so order left over from an earlier sample would show up here.
    Pose pose;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        pose.sample(*data->armature("bird"), data->armature("bird")->motion("flap"), c.time);
        EXPECT_EQ(pose.drawOrder, c.order);
    }
}

TEST_F(SkeletonDataTest, UnknownNamesWhenSampling) {
    auto data = SkeletonData::parse(birdJson().dump());
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->sample("fish", "", 0));
    EXPECT_TRUE(Log::inst().contains("unknown armature \"fish\""));
    EXPECT_FALSE(data->sample("bird", "swim", 0));
    EXPECT_TRUE(Log::inst().contains("has no motion \"swim\""));
}

TEST_F(SkeletonDataTest, MalformedSkeletonsFailWithALogLine) {
    using Edit = std::function<void(json&)>;
    // The explicit json& return matters: without it the lambda would return a copy and the edits
    // would be lost.
    auto arm0 = [](json& j) -> json& { return j["armatures"][0]; };
    // Indexes follow the declared order. In "cycle" the body hangs on the feather, which hangs on
    // the wing, which hangs on the body, so no bone can come first. The late key sits at 1.5 in a
    // motion lasting 1.0.
    struct Case {
        std::string what;
        Edit edit;
        std::string log;
    } cases[] = {
        {"no armatures", [](json& j) { j.erase("armatures"); }, "missing \"armatures\""},
        {"empty armatures", [](json& j) { j["armatures"] = json::array(); }, "no armatures"},
        {"newer version", [](json& j) { j["version"] = 2; }, "unsupported version 2"},
        {"bad scale", [](json& j) { j["scale"] = 0; }, "\"scale\""},
        {"unnamed armature", [&](json& j) { arm0(j).erase("name"); }, "missing \"name\""},
        {"twin armatures", [&](json& j) { j["armatures"].push_back(arm0(j)); }, "named twice"},
        {"no bones", [&](json& j) { arm0(j)["bones"] = json::array(); }, "no bones"},
        {"unknown parent", [&](json& j) { arm0(j)["bones"][0]["parent"] = "tail"; }, "unknown parent \"tail\""},
        {"cycle", [&](json& j) { arm0(j)["bones"][1]["parent"] = "feather"; }, "cycle"},
        {"twin bones", [&](json& j) { arm0(j)["bones"][1]["name"] = "wing"; }, "named twice"},
        {"own parent", [&](json& j) { arm0(j)["bones"][0]["parent"] = "wing"; }, "cycle"},
        {"text for a number", [&](json& j) { arm0(j)["bones"][0]["x"] = "ten"; }, "\"x\" is not a number"},
        {"slot on no bone", [&](json& j) { arm0(j)["slots"][0]["bone"] = "beak"; }, "unknown bone \"beak\""},
        {"slot without region", [&](json& j) { arm0(j)["slots"][0].erase("region"); }, "missing \"region\""},
        {"empty region", [&](json& j) { arm0(j)["slots"][0]["region"]["w"] = 0; }, "empty or negative region"},
        {"fractional region", [&](json& j) { arm0(j)["slots"][0]["region"]["x"] = 1.5; }, "not a whole number"},
        {"key past the end", [&](json& j) { arm0(j)["motions"][0]["bones"]["wing"][2]["t"] = 1.5; },
         "outside the motion"},
        {"track of no bone", [&](json& j) { arm0(j)["motions"][0]["bones"]["tail"] = json::array(); },
         "unknown bone"},
        {"depth of no slot", [&](json& j) { arm0(j)["motions"][0]["slots"]["tail"] = json::array(); },
         "unknown slot"},
        {"no duration", [&](json& j) { arm0(j)["motions"][0].erase("duration"); }, "missing \"duration\""},
        {"loop not a flag", [&](json& j) { arm0(j)["motions"][0]["loop"] = 1; }, "not true or false"},
        {"twin motions", [&](json& j) { arm0(j)["motions"][1]["name"] = "flap"; }, "named twice"},
        {"not an object", [](json& j) { j = json::array(); }, "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::inst().clear();
        // A new document for each case keeps the edits from adding up.
        json j = birdJson();
        c.edit(j);
        EXPECT_FALSE(SkeletonData::parse(j.dump()));
        EXPECT_TRUE(Log::inst().contains(c.log)) << (Log::inst().lines().empty() ? "" : Log::inst().lines()[0]);
    }
    // Text that is not JSON at all: empty, unclosed, mismatched and invalid UTF-8. It must be
    // reported as a failed parse and not escape as an exception.
    for (std::string bad : {"", "{", "{\"armatures\": [}", "\xff\xfe"}) {
        Log::inst().clear();
        EXPECT_FALSE(SkeletonData::parse(bad));
        EXPECT_TRUE(Log::inst().contains("SkeletonData: bad JSON"));
    }
}

TEST_F(SkeletonDataTest, ReadsTheSkeletonInsideItsPicture) {
    auto png = *PngTextChunk::insert(bones_test::makePng(64, 32), SkeletonData::CHUNK_KEYWORD, birdJson().dump());
    auto data = SkeletonData::fromPng(png);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->imageWidth(), 64);
    EXPECT_EQ(data->imageHeight(), 32);
    EXPECT_TRUE(data->armature("bird"));

    json tooWide = birdJson();
    // The feather is 4 wide, so its right edge falls at 66 in a picture 64 wide. The JSON alone
    // can't show this; it takes the picture's size.
    tooWide["armatures"][0]["slots"][2]["region"]["x"] = 62;
    auto outside = *PngTextChunk::insert(bones_test::makePng(64, 32), SkeletonData::CHUNK_KEYWORD, tooWide.dump());
    EXPECT_FALSE(SkeletonData::fromPng(outside));
    EXPECT_TRUE(Log::inst().contains("slot \"feather\": region outside the 64 x 32 picture"));

    Log::inst().clear();
    EXPECT_FALSE(SkeletonData::fromPng(bones_test::makePng(64, 32)));
    EXPECT_TRUE(Log::inst().contains("no text chunk \"pomkins-skeleton\""));
    // Forty bytes end inside the inserted chunk, 7 bytes past the IHDR.
    EXPECT_FALSE(SkeletonData::fromPng(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)));
}
