/*
 * Lays out small samples of the kit's media features under one root sprite. Since _dot is shared
 * by several of them, build makes it first and the destructor disposes it last. After build,
 * events take over: button triggers start the burst or show the promotion, and touches on the
 * canvas image go to paint, which stamps _brush into _canvas.
 */
#include "MediaDemo.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kit/core/Juggler.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/display/TextField.h"
#include "kit/input/TouchEvent.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/TextureFactory.h"

using namespace kit;

namespace {
// A 32 x 32 soft white dot: particles, the mask and the brush.
Bitmap dotPixels() {
    Bitmap bmp(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double a = std::clamp(15.5 - std::hypot(x + 0.5 - 16, y + 0.5 - 16), 0.0, 1.0);
            bmp.setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255)});
        }
    return bmp;
}

// Red and yellow stripes 10 units wide.
std::shared_ptr<Sprite> stripes(double w, double h) {
    auto s = Sprite::create();
    // A stripe is added wherever its left edge lies inside w, so 90 gives nine stripes, while 95
    // would give ten, the last reaching 5 past the edge.
    for (int i = 0; i * 10 < w; ++i) {
        auto q = Quad::create(10, h, i % 2 ? 0xffe000 : 0xe02020);
        q->setX(i * 10);
        s->addChild(q);
    }
    return s;
}

EmitterDescription burstDescription() {
    EmitterDescription d;
    d.maxParticles = 600;
    d.lifespan = 0.4;
    d.lifespanVariance = 0.2;
    d.speed = 150;
    d.speedVariance = 10;
    d.angle = 360;
    d.angleVariance = 190;
    d.startSize = d.endSize = 15;
    d.startSizeVariance = d.endSizeVariance = 10;
    d.startColor = {0.32, 0.39, 0.58, 0.76};
    d.startColorVariance = {0.42, 0.75, 0.88, 0.08};
    d.endColor = {0.79, 0.85, 0.42, 0.07};
    d.endColorVariance = {0.45, 0.51, 0.26, 0.05};
    // Additive blending makes overlapping particles brighten each other.
    d.blendMode = BlendMode::Add;
    return d;
}

std::shared_ptr<Button> labelled(const TextureFactory& textures, const std::string& text, std::uint32_t colour) {
    // The row built from these buttons relies on the width of 70: Burst covers x from 10 to 80,
    // Promo from 86 to 156, and the input starts at 162.
    auto b = Button::create(textures.fromColor(70, 22, colour));
    b->setText(text);
    b->setFontSize(16);
    return b;
}
}  // namespace

MediaDemo::MediaDemo(Runtime& runtime) : _runtime(runtime) { build(); }

MediaDemo::~MediaDemo() {
    _promo.reset();
    // Being on the juggler is separate from being in the display tree, so the burst has to be
    // taken off both.
    if (_burst) _runtime.juggler()->remove(_burst.get());
    if (_root) _root->removeFromParent(true);
    // The textures go after the root, once the images that draw with them are off the stage.
    if (_canvas) _canvas->dispose();
    if (_dot) _dot->dispose();
}

void MediaDemo::build() {
    auto stage = _runtime.stage();
    const TextureFactory& textures = _runtime.textures();
    _dot = textures.fromBitmap(dotPixels());
    _root = Sprite::create();
    stage->addChild(_root);

    auto title = TextField::create(280, 20, "Pomkins kit demo", "mini", 16, 0xffffff);
    title->setHAlign("left");
    title->setVAlign("top");
    title->setPosition(10, 6);
    _root->addChild(title);

    // A burst of stars from the button, at once and on every tap.
    _burst = ParticleSystem::create(burstDescription(), _dot);
    _burst->setAlpha(0.5);
    // The emitter sits at the centre of the Burst button: 10 + 70 / 2 = 45 across and 28 + 22 / 2
    // = 39 down.
    _burst->setEmitterX(45);
    _burst->setEmitterY(39);
    _runtime.juggler()->add(_burst);
    auto burstButton = labelled(textures, "Burst", 0xffe0a0);
    burstButton->setPosition(10, 28);
    std::weak_ptr<ParticleSystem> weakBurst = _burst;
    burstButton->addEventListener(Event::TRIGGERED, [weakBurst](Event&) {
        if (auto ps = weakBurst.lock()) ps->start(0.025);
    });
    _root->addChild(burstButton);
    // Added after the button, so the particles are drawn over it.
    _root->addChild(_burst);
    _burst->start(0.025);

    auto promoButton = labelled(textures, "Promo", 0xa0e0ff);
    promoButton->setPosition(86, 28);
    _promo = std::make_unique<CrossPromoOverlay>(stage, textures);
    promoButton->addEventListener(Event::TRIGGERED, [this](Event&) {
        // A picture made on the spot stands in for the promotion's.
        std::string path = (std::filesystem::temp_directory_path() / "pomkins-demo-promo.png").string();
        Bitmap picture(240, 160, {250, 200, 60, 255});
        picture.fillRect(20, 20, 200, 120, {60, 160, 90, 255});
        // Each tap writes the same temporary file again, and when saving fails the overlay is not
        // shown.
        if (picture.savePng(path)) _promo->show(path, [] { trace("MediaDemo > the promotion was closed"); });
    });
    _root->addChild(promoButton);

    auto input = TextInput::create(120, 18);
    input->setPosition(162, 30);
    input->setBackgroundAlpha(0.85);
    input->setText("type here");
    _root->addChild(input);

    // Stripes seen through a soft round mask, and stripes clipped to a rectangle.
    auto round = MaskedContainer::create();
    round->addChild(stripes(90, 60));
    auto mask = Image::create(_dot);
    mask->setQuadSize(60, 60);
    // Centres the mask, 60 wide, on stripes 90 wide: (90 - 60) / 2 = 15.
    mask->setX(15);
    round->setMask(mask);
    round->setPosition(10, 60);
    _root->addChild(round);
    auto clipped = MaskedContainer::create();
    clipped->addChild(stripes(90, 60));
    auto window = Quad::create(70, 40);
    window->setPosition(10, 10);
    clipped->setMask(window);
    clipped->setPosition(110, 60);
    _root->addChild(clipped);

    // A canvas: a few dots, a hole rubbed out, and whatever the player paints with a finger.
    _canvas = RenderTexture::create(textures, 80, 60, true, _runtime.contentScaleFactor());
    _canvas->clear(0x305070, 1);
    // The brush must exist before the first call to paint, which uses it without a test.
    _brush = Image::create(_dot);
    _brush->setQuadSize(12, 12);
    _brush->setColor(0x80ff80);
    for (int i = 0; i < 5; ++i) paint(10 + i * 14, 15);
    auto rubber = Quad::create(20, 16);
    rubber->setPosition(50, 38);
    // Erase takes away what the canvas already holds, so this must be drawn after the clear. It
    // cuts x from 50 to 70 and y from 38 to 54, below the row of dots.
    rubber->setBlendMode(BlendMode::Erase);
    _canvas->draw(*rubber);
    auto canvasImage = Image::create(_canvas);
    canvasImage->setPosition(210, 60);
    // The image owns the listener, so a weak pointer avoids a cycle.
    std::weak_ptr<Image> weakImage = canvasImage;
    canvasImage->addEventListener(Event::TOUCH, [this, weakImage](Event& e) {
        auto image = weakImage.lock();
        if (!image) return;
        for (const auto& t : static_cast<TouchEvent&>(e).getTouches(image.get())) {
            // Lifting the finger adds no dot; touches in other phases do paint.
            if (t->phase() == TouchPhase::ENDED) continue;
            // The image is neither scaled nor turned, so a point in its own space is also the
            // point on the canvas.
            Point p = t->getLocation(image.get());
            paint(p.x, p.y);
        }
    });
    _root->addChild(canvasImage);
}

void MediaDemo::paint(double localX, double localY) {
    // The brush is 12 across and placed by its top left corner, so taking off 6 centres it:
    // painting at (10, 15) covers (4, 9) to (16, 21).
    _brush->setPosition(localX - 6, localY - 6);
    _canvas->draw(*_brush);
}
