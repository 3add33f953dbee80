/*
 * Builds a bird out of blank textures, with no art files needed. The constructor goes through one
 * table and makes a picture for each row, which tests then find by id in the images map. Time
 * moves only through frames() and seconds(), and drag() sends a whole stroke through the touch
 * processor, which finds its target on the stage.
 */
#pragma once
// The bird's pictures laid out as the shipped art lays them out, in an image layer on a 512 x 384 stage,
// with the screen's clock and a touch processor.
#include <memory>
#include <string>
#include <vector>

#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/DisplayTable.h"

namespace birdtest {

// The position is that of the pivot, not of the corner. wing_left is 100 x 136 with pivot 0.8,
// 0.25, so its pivot lies 80 in and 34 down, and at (212, 206) its left edge is at 132 and its top
// at 172.
struct Placed {
    const char* id;
    double x, y, w, h, pivotX, pivotY;  // pivots as fractions of the size
    bool hidden;
    bool drag;
};

// The order of rows is the drawing order, later ones on top. The five right feathers come after
// cover_clouds, so the clouds neither hide them nor take their touches, and they alone can be
// dragged. At the start the lids and the teardrop are hidden, and of the four beaks only
// beak_sad_closed shows.
inline const Placed BIRD_ITEMS[] = {
    {"tail", 211, 258, 90, 56, 0, 0, false, false},
    {"legs", 224, 280, 64, 30, 0, 0, false, false},
    {"wing_left", 212, 206, 100, 136, 0.8, 0.25, false, false},
    {"wing_right", 300, 206, 100, 136, 0.2, 0.25, false, false},
    {"body", 191, 176, 130, 120, 0, 0, false, false},
    {"feather_red_left", 90, 199, 60, 22, 0, 0, false, false},
    {"feather_purple_left", 88, 223, 60, 22, 0, 0, false, false},
    {"feather_blue_left", 87, 243, 60, 22, 0, 0, false, false},
    {"feather_orange_left", 94, 268, 60, 22, 0, 0, false, false},
    {"feather_yellow_left", 105, 281, 60, 22, 0, 0, false, false},
    {"teardrop", 283, 146, 10, 14, 0, 0, true, false},
    {"eye_white_left", 218, 118, 28, 32, 0, 0, false, false},
    {"eye_pupil_left", 232, 135, 12, 14, 0.5, 0.5, false, false},
    {"eye_shine_left", 233, 129, 6, 6, 0, 0, false, false},
    {"eye_lids_happy_left", 217, 117, 30, 34, 0, 0, true, false},
    {"eye_lids_sad_left", 217, 117, 30, 34, 0, 0, true, false},
    {"eye_white_right", 266, 118, 28, 32, 0, 0, false, false},
    {"eye_pupil_right", 280, 135, 12, 14, 0.5, 0.5, false, false},
    {"eye_shine_right", 281, 129, 6, 6, 0, 0, false, false},
    {"eye_lids_happy_right", 265, 117, 30, 34, 0, 0, true, false},
    {"eye_lids_sad_right", 265, 117, 30, 34, 0, 0, true, false},
    {"head", 256, 184, 110, 100, 0.5, 0.9, false, false},
    {"beak_happy_open", 239, 150, 34, 28, 0, 0, true, false},
    {"beak_happy_closed", 239, 150, 34, 28, 0, 0, true, false},
    {"beak_sad_open", 239, 150, 34, 28, 0, 0, true, false},
    {"beak_sad_closed", 239, 150, 34, 28, 0, 0, false, false},
    {"cover_clouds", 0, 296, 512, 96, 0, 0, false, false},
    {"feather_red_right", 362, 199, 60, 22, 0, 0, false, true},
    {"feather_purple_right", 364, 223, 60, 22, 0, 0, false, true},
    {"feather_blue_right", 365, 243, 60, 22, 0, 0, false, true},
    {"feather_orange_right", 358, 268, 60, 22, 0, 0, false, true},
    {"feather_yellow_right", 347, 281, 60, 22, 0, 0, false, true},
};

struct BirdScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    // Built from the stage, so it has to stay declared after it: members are set up in the order
    // of their declaration.
    kit::TouchProcessor touches{stage};
    // Maps an id from the table to its picture, the same object that is in the layer.
    story::DisplayTable images;
    std::vector<std::shared_ptr<kit::Texture>> textures;  // by item, to tell colours apart

    BirdScene() {
        kit::Log::inst().setEcho(false);
        stage->addChild(layer);
        for (const auto& p : BIRD_ITEMS) {
            // A texture of its own for each row lets a test tell by the pointer which item's
            // texture a picture carries now.
            auto tx = kit::Texture::empty(p.w, p.h);
            auto img = framework::ClickImg::create(tx);
            img->setName(p.id);
            img->setPivotX(p.w * p.pivotX);
            img->setPivotY(p.h * p.pivotY);
            img->setPosition(p.x, p.y);
            img->setVisible(!p.hidden);
            img->draggable = p.drag;
            // Touch is switched on for the draggable pictures alone; the others are left as they
            // were created.
            if (p.drag) img->enableTouch(true);
            layer->addChild(img);
            images[p.id] = img;
            textures.push_back(tx);
        }
    }
    // Gives the texture an item started with, even if its picture has been given another since.
    // The textures were added in the order of the table, so one index serves both. An unknown id
    // gives null.
    std::shared_ptr<kit::Texture> textureOf(const std::string& id) const {
        for (std::size_t i = 0; i < std::size(BIRD_ITEMS); ++i)
            if (id == BIRD_ITEMS[i].id) return textures[i];
        return nullptr;
    }
    void frames(int n, double dt = 0.04) {
        for (int i = 0; i < n; ++i) clock->advanceTime(dt);
    }
    // Rounds to the nearest whole frame: 0.45 s is 11.25 frames and runs as 11. The tiny step at
    // the end carries the clock past a moment that the added 0.04 steps may just fail to reach.
    void seconds(double s) {
        const int n = static_cast<int>(s / 0.04 + 0.5);
        frames(n);
        clock->advanceTime(1e-6);
    }
    // The finger jumps from start to end in one move, and the clock does not advance meanwhile.
    // The start has to lie on a draggable picture to move it, for example (392, 210) for the
    // middle of feather_red_right.
    void drag(double x1, double y1, double x2, double y2) {
        touches.beginTouch(1, x1, y1);
        touches.moveTouch(1, x2, y2);
        touches.endTouch(1, x2, y2);
    }
};

}  // namespace birdtest
