/*
 * Builds a scene of quads and tinted atlas images from pixels computed in code. The constructor
 * calls build, which hangs the scene on one root sprite; from then on the stage's ENTER_FRAME
 * event turns the sun and planet, the juggler runs the mascots' hops, and touch events move the
 * box. The destructor undoes the juggler and stage registrations before it takes down the tree and
 * the atlas.
 */
#include "DemoScene.h"

#include <cmath>
#include <numbers>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchEvent.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/TextureFactory.h"

using namespace kit;

namespace {
constexpr double PI = std::numbers::pi;

// A 64 x 32 atlas made in code: a soft white ball and a white rounded box with a dark rim.
Bitmap atlasPixels() {
    Bitmap bmp(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
            // Alpha is full up to 14.5 from the centre and zero from 15.5, a rim one pixel soft;
            // at 15 it is 0.5, stored as 127.
            double a = std::clamp(15.5 - d, 0.0, 1.0);
            bmp.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255)});
            // Both offsets are zero within 11 of the centre, so r grows outside that core and
            // rounds the corners. On row 16, x = 2 gives r = 2.5 and white, x = 1 gives 3.5 and
            // the dark rim, and x = 0 gives 4.5 and is not drawn.
            double dx = std::max(std::abs(x + 0.5 - 16) - 11, 0.0), dy = std::max(std::abs(y + 0.5 - 16) - 11, 0.0);
            double r = std::hypot(dx, dy);
            if (r < 4.5) {
                std::uint8_t shade = r > 3 || std::abs(x + 0.5 - 16) > 14 || std::abs(y + 0.5 - 16) > 14 ? 90 : 255;
                bmp.setPixel(32 + x, y, {shade, shade, shade, 255});
            }
        }
    }
    return bmp;
}

// These regions must match the two halves that atlasPixels draws: the ball from x = 0, the box
// from x = 32.
const char* ATLAS_XML = R"(<TextureAtlas imagePath="demo.png">
  <SubTexture name="ball" x="0" y="0" width="32" height="32"/>
  <SubTexture name="box" x="32" y="0" width="32" height="32"/>
</TextureAtlas>)";

std::shared_ptr<Image> centred(const std::shared_ptr<Texture>& tex, std::uint32_t tint, double scale) {
    auto img = Image::create(tex);
    img->alignPivotToCentre();
    img->setColor(tint);
    img->setScale(scale);
    return img;
}
}  // namespace

DemoScene::DemoScene(Runtime& runtime) : _runtime(runtime) { build(); }

DemoScene::~DemoScene() {
    // The hops repeat without end, so they are taken off the juggler while the mascots can still
    // be found by name under _root.
    for (int i = 0; i < 3; ++i)
        if (auto body = _root ? _root->getChildByName("mascot" + std::to_string(i)) : nullptr)
            _runtime.juggler()->removeTweens(body.get());
    _runtime.stage()->removeListenersOf(this);
    if (_root) _root->removeFromParent(true);
    if (_atlas) _atlas->dispose();
}

void DemoScene::build() {
    auto stage = _runtime.stage();
    stage->setColor(0x203040);
    _atlas = TextureAtlas::create(_runtime.textures().fromBitmap(atlasPixels()), ATLAS_XML, "demo atlas");
    _root = Sprite::create();
    stage->addChild(_root);

    auto sky = Quad::create(stage->stageWidth(), stage->stageHeight(), 0x4fa3e0);
    sky->setVertexColor(2, 0xbfe6ff);
    sky->setVertexColor(3, 0xbfe6ff);
    _root->addChild(sky);
    auto ground = Quad::create(stage->stageWidth(), 80, 0x3c9a3c);
    ground->setY(stage->stageHeight() - 80);
    _root->addChild(ground);

    // A sun with a planet going round it and a moon going round the planet.
    _sun = Sprite::create();
    _sun->setPosition(380, 110);
    _sun->addChild(centred(_atlas->getTexture("ball"), 0xffd23c, 2.5));
    _planet = Sprite::create();
    // Child positions are relative to the parent, so turning _sun carries the planet round at a
    // distance of 80, and turning _planet carries the moon round at 26.
    _planet->setX(80);
    _planet->addChild(centred(_atlas->getTexture("ball"), 0x3c78ff, 0.9));
    auto moon = centred(_atlas->getTexture("ball"), 0xffffff, 0.4);
    moon->setX(26);
    _planet->addChild(moon);
    _sun->addChild(_planet);
    _root->addChild(_sun);

    // Three see-through mascots in a row, pivoted at their centres and leaning.
    const std::uint32_t colours[] = {0x5ccf5c, 0xff80c0, 0xffe040};
    for (int i = 0; i < 3; ++i) {
        auto body = centred(_atlas->getTexture("ball"), colours[i], 1.6);
        body->setPosition(90 + i * 70, 270);
        body->setRotation((i - 1) * 0.3);
        body->setAlpha(0.75);
        body->setName("mascot" + std::to_string(i));
        _root->addChild(body);
        // Each hops up and back down, forever, one after the other.
        auto hop = _runtime.juggler()->tween(body, 0.6, Transitions::EASE_OUT);
        hop->animate("y", 230);
        hop->setReverse(true);
        hop->setRepeatCount(0);
        // The delays come to 0.3, 0.7 and 1.1, which staggers the hops.
        hop->setDelay(0.4 * i + 0.3);
    }

    // The box follows a finger or the mouse.
    _dragged = centred(_atlas->getTexture("box"), 0xff9030, 1.5);
    _dragged->setPosition(300, 300);
    _root->addChild(_dragged);
    // The box owns this listener, so capturing a shared pointer in it would form a cycle that
    // keeps the box alive.
    std::weak_ptr<Image> weakBox = _dragged;
    _dragged->addEventListener(Event::TOUCH, [weakBox](Event& e) {
        auto box = weakBox.lock();
        if (!box) return;
        auto touch = static_cast<TouchEvent&>(e).getTouch(box.get(), TouchPhase::MOVED);
        if (!touch) return;
        // The movement is measured in the parent's space because the position is set there; the
        // box's own space is scaled by 1.5.
        Point move = touch->getMovement(box->parent());
        box->setPosition(box->x() + move.x, box->y() + move.y);
    });

    std::weak_ptr<Sprite> weakSun = _sun, weakPlanet = _planet;
    stage->addEventListener(Event::ENTER_FRAME, this, "spin", [weakSun, weakPlanet](Event& e) {
        // Turning by elapsed time keeps the speed independent of the frame rate: a dt of 0.04
        // turns the sun by 0.032 and the planet by 0.1.
        double dt = e.dataAs<double>();
        if (auto sun = weakSun.lock()) sun->setRotation(sun->rotation() + dt * 0.8);
        if (auto planet = weakPlanet.lock()) planet->setRotation(planet->rotation() + dt * 2.5);
    });
}
