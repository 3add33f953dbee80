/*
 * Sets up the climbing sprites without a screen, using empty textures of given sizes and one
 * juggler that tests step by hand. The builders put each picture on the image layer and in the
 * table under its id, where the jumper finds its own, and give the same clock to leaves, jumper
 * and nest armature, so one call of frames() moves them together. Building a scene also clears the
 * shared log, from which logged() and soundsPlayed() take their answers.
 */
#pragma once
// A stage with an image layer holding leaves, a nest and the climber's pictures, as the climbing screen
// builds them, for the climbing kit's tests.
#include <memory>
#include <string>

#include "framework/app/Statics.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "kit/bones/Armature.h"
#include "kit/bones/SkeletonData.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/climb_beanstalk/Jumper.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"

namespace climbtest {

// Belongs to no layer yet; ClimbScene::add also puts it on the stage and in the table.
inline std::shared_ptr<framework::ClickImg> picture(const std::string& id, double x, double y, double w, double h) {
    auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
    img->setName(id);
    img->setPosition(x, y);
    return img;
}

// A nest armature of one slot with the three motions: "hatch" lasts 1 s, "cheep" loops.
inline std::shared_ptr<framework::ArmatureWrapper> nestArmature() {
    static const char* json = R"({
      "version": 1, "scale": 1,
      "armatures": [{
        "name": "nest",
        "bones": [{"name": "root", "x": 0, "y": 0}],
        "slots": [{"name": "nest", "bone": "root", "region": {"x": 0, "y": 0, "w": 90, "h": 64}, "z": 0}],
        "motions": [
          {"name": "unhatched", "duration": 0},
          {"name": "hatch", "duration": 1.0},
          {"name": "cheep", "duration": 0.6, "loop": true}
        ]
      }]
    })";
    auto data = std::make_shared<const kit::SkeletonData>(*kit::SkeletonData::parse(json));
    return framework::ArmatureWrapper::create(kit::Armature::create(data, "nest", nullptr));
}

struct ClimbScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> images = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    // Declared after stage, since members are built in the order of declaration and this one takes
    // the finished stage.
    kit::TouchProcessor touches{stage};
    story::DisplayTable table;

    ClimbScene() {
        kit::Log::inst().setEcho(false);
        // The log is shared by all tests of the process; emptied here, it holds just what happens
        // from this scene on.
        kit::Log::inst().clear();
        // Matches the 0.04 s per step in frames().
        framework::Statics::FPS = 25;
        stage->addChild(images);
    }
    // An id used twice replaces the table entry, while the earlier picture stays on the layer.
    std::shared_ptr<framework::ClickImg> add(const std::string& id, double x, double y, double w, double h) {
        auto img = picture(id, x, y, w, h);
        images->addChild(img);
        table[id] = img;
        return img;
    }
    // A leaf whose stem starts at (stemX, stemY): 60 x 30 stem, 80 x 40 leaf picture placed at its tip.
    std::shared_ptr<story::Leaf> leaf(const std::string& id, double stemX, double stemY, bool mirrored = false,
                                      bool withItem = false) {
        // With stemX 100 the leaf picture stands at 100 + 60 + 80 = 240, or mirrored at 100 - 60 -
        // 80 = -40. An item sits 30 back towards the stem, at 210 or -10.
        auto stem = add("stem_" + id, stemX, stemY, 60, 30);
        // The flip makes the stem reach to the left of its own x.
        if (mirrored) stem->setScaleX(-1);
        const double tipX = mirrored ? stemX - 60 - 80 : stemX + 60 + 80;
        auto pic = add(id, tipX, stemY + 15, 80, 40);
        std::shared_ptr<framework::ClickImg> item;
        if (withItem) item = add("item_" + id, tipX + (mirrored ? 30 : -30), stemY + 5, 24, 24);
        return story::Leaf::create(stem, pic, nullptr, item, clock);
    }
    // The pictures have to be in the table before Jumper::create receives it. The default y of 309
    // is 75 above the bottom of the 384 high stage.
    std::shared_ptr<story::Jumper> jumper(double x = 136, double y = 309) {
        add("character_shadow", 0, 0, 32, 8);
        add("character", 0, 0, 36, 44);
        add("eyes_open", 0, -3, 20, 10);
        add("eyes_blink", 0, -3, 20, 10)->setVisible(false);
        add("character_jump", 0, 0, 40, 44)->setVisible(false);
        return story::Jumper::create(x, y, table, clock);
    }
    std::shared_ptr<story::Nest> nest(double x, double y) {
        auto wrapper = nestArmature();
        // The armature needs the clock for its motions to run, so hatch can reach its end after 1
        // s.
        clock->add(wrapper);
        images->addChild(wrapper->sp());
        wrapper->setX(x);
        wrapper->setY(y);
        auto n = story::Nest::create(wrapper);
        images->addChild(n);
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) clock->advanceTime(0.04);
    }
    // Rounds to the nearest frame: 1 s gives 25. Without the added 0.5 a quotient a hair under a
    // whole number would lose a frame.
    void seconds(double s) { frames(static_cast<int>(s / 0.04 + 0.5)); }
    static bool logged(const std::string& text) { return kit::Log::inst().contains(text); }
    // No sounds are loaded here, so an attempt to play one leaves an error line with its id, and
    // these lines are counted. Comparing whole lines keeps an id from matching a longer one that
    // begins the same way.
    static int soundsPlayed(const std::string& id) {
        int n = 0;
        for (const auto& line : kit::Log::inst().lines())
            if (line == "SndMgr playSnd - Error - sound not found " + id) ++n;
        return n;
    }
};

}  // namespace climbtest
