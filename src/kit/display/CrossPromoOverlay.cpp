#include "kit/display/CrossPromoOverlay.h"

#include <algorithm>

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
constexpr double CLOSE_SIZE = 24;    // the close button, stage units
constexpr double CLOSE_INSET = 4;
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

    _closeTexture = _factory.fromColor(CLOSE_SIZE, CLOSE_SIZE, 0xffffff);
    if (_closeTexture->isEmpty()) _closeTexture = Texture::empty(CLOSE_SIZE, CLOSE_SIZE);
    _close = Button::create(_closeTexture, "X");
    _close->setFontSize(16);
    _close->setFontColor(0x000000);
    _close->setName("close");
    Rectangle pic = image->getBounds(_layer.get());
    _close->setPosition(std::min(pic.right(), _width) - CLOSE_SIZE - CLOSE_INSET,
                        std::max(pic.y, 0.0) + CLOSE_INSET);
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
