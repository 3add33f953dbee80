#include "kit/display/CrossPromoOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

namespace kit {

namespace {
constexpr double FIT = 0.9;          // the picture fills at most this share of the overlay
constexpr double CLOSE_SIZE = 32;    // the close button, stage units
constexpr double CLOSE_INSET = 4;
constexpr int CLOSE_DENSITY = 4;     // pixels a unit of the close picture: sharp on every stage

// How much of a pixel lies inside an edge at signed distance d (pixels, negative inside).
double cover(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
double toSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// The close control: a white disc ringed in dark purple with a bold rounded cross, smooth at its edges.
Bitmap closePicture(int size) {
    Bitmap picture(size, size);
    const double c = size / 2.0, unit = size / CLOSE_SIZE;
    const double radius = c - unit, ring = 2.5 * unit, arm = 6.5 * unit, stroke = 2.2 * unit;
    const Rgba ink{59, 43, 79, 255}, paper{255, 255, 255, 255};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double disc = cover(std::hypot(px - c, py - c) - radius);
            if (disc <= 0) continue;
            const double inner = cover(std::hypot(px - c, py - c) - (radius - ring));
            const double cross = cover(std::min(toSegment(px, py, c - arm, c - arm, c + arm, c + arm),
                                                toSegment(px, py, c - arm, c + arm, c + arm, c - arm)) - stroke);
            const double light = std::min(inner, 1 - cross);  // paper inside the ring, off the cross
            auto mix = [light](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround(a * light + b * (1 - light)));
            };
            picture.setPixel(x, y, {mix(paper.r, ink.r), mix(paper.g, ink.g), mix(paper.b, ink.b),
                                    static_cast<std::uint8_t>(std::lround(255 * disc))});
        }
    }
    return picture;
}
}  // namespace

CrossPromoOverlay::CrossPromoOverlay(std::weak_ptr<DisplayObjectContainer> host, TextureFactory factory,
                                     double width, double height)
    : _host(std::move(host)), _factory(std::move(factory)), _width(width), _height(height) {}

CrossPromoOverlay::CrossPromoOverlay(const std::shared_ptr<Stage>& stage, TextureFactory factory)
    : CrossPromoOverlay(stage, std::move(factory), stage ? stage->stageWidth() : 0,
                        stage ? stage->stageHeight() : 0) {
    _stage = stage;
}

CrossPromoOverlay::~CrossPromoOverlay() { hide(); }

bool CrossPromoOverlay::show(const std::string& picturePath, std::function<void()> onClose) {
    hide();
    auto host = _host.lock();
    if (!host) {
        trace("CrossPromoOverlay > no display to show ", picturePath, " on");
        return false;
    }
    auto picture = _factory.fromFile(picturePath);
    if (!picture || picture->isEmpty() || picture->width() <= 0 || picture->height() <= 0) {
        trace("CrossPromoOverlay > cannot show the picture: ", picturePath);
        return false;
    }
    if (auto stage = _stage.lock()) {
        _width = stage->stageWidth();
        _height = stage->stageHeight();
    }
    _picture = picture;
    _onClose = std::move(onClose);
    _layer = Sprite::create();
    _layer->setName("crossPromoOverlay");
    auto dim = Quad::create(_width, _height, 0x000000);
    dim->setAlpha(DIM_ALPHA);  // it also keeps taps from what is below
    _layer->addChild(dim);

    auto image = Image::create(picture);
    double scale = std::min({1.0, _width * FIT / picture->width(), _height * FIT / picture->height()});
    image->setScale(scale);
    image->setPosition((_width - picture->width() * scale) / 2, (_height - picture->height() * scale) / 2);
    _layer->addChild(image);

    _closeTexture = _factory.fromBitmap(closePicture(static_cast<int>(CLOSE_SIZE) * CLOSE_DENSITY), CLOSE_DENSITY);
    if (!_closeTexture || _closeTexture->isEmpty()) _closeTexture = Texture::empty(CLOSE_SIZE, CLOSE_SIZE);
    _close = Button::create(_closeTexture);
    _close->setName("close");
    Rectangle pic = image->getBounds(_layer.get());
    // over the picture's top-right corner, inside the stage
    _close->setPosition(std::min(pic.right() - CLOSE_SIZE * 0.75, _width - CLOSE_SIZE - CLOSE_INSET),
                        std::max(pic.y - CLOSE_SIZE * 0.25, CLOSE_INSET));
    // The button belongs to the layer, which hide() disposes with its listeners.
    _close->addEventListener(Event::TRIGGERED, [this](Event&) { close(); });
    _layer->addChild(_close);
    host->addChild(_layer);
    return true;
}

void CrossPromoOverlay::close() {
    auto onClose = std::move(_onClose);
    _onClose = nullptr;
    hide();
    if (onClose) onClose();
}

void CrossPromoOverlay::hide() {
    _onClose = nullptr;
    if (_layer) {
        auto layer = std::move(_layer);
        _layer.reset();
        layer->removeFromParent(true);
    }
    _close.reset();
    if (_picture) _picture->dispose();
    if (_closeTexture) _closeTexture->dispose();
    _picture.reset();
    _closeTexture.reset();
}

}  // namespace kit
