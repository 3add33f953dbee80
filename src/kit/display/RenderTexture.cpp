#include "kit/display/RenderTexture.h"

#include "kit/display/DisplayObject.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

std::shared_ptr<RenderTexture> RenderTexture::create(const TextureFactory& factory, double width, double height,
                                                     bool persistent, double scale) {
    auto target = factory.createRenderTarget(width, height, scale);
    return std::make_shared<RenderTexture>(std::move(target), factory.renderer(), persistent);
}

RenderTexture::RenderTexture(std::shared_ptr<Texture> target, std::weak_ptr<Renderer> renderer, bool persistent)
    : Texture(target && target->root() ? target->root() : nullptr), _target(std::move(target)),
      _renderer(std::move(renderer)), _persistent(persistent) {
    if (!_target || !_target->root()) {
        trace("RenderTexture > no render target: drawing into it does nothing");
        _target = Texture::empty();
    }
}

void RenderTexture::withPainter(const std::function<void(Painter&)>& fn, bool clearFirst) {
    if (_bundling && _bundlePainter) {
        fn(*_bundlePainter);
        return;
    }
    auto renderer = _renderer.lock();
    if (!renderer || isEmpty()) return;
    // The runtime's painter when it draws on the same renderer (between frames it is idle), else one of our own.
    Runtime* runtime = Runtime::current();
    std::unique_ptr<Painter> own;
    Painter* painter = nullptr;
    if (runtime && runtime->painter().renderer() == renderer) {
        painter = &runtime->painter();
    } else {
        own = std::make_unique<Painter>(renderer);
        painter = own.get();
    }
    if (!painter->pushRenderTarget(_target, clearFirst)) return;
    fn(*painter);
    painter->popRenderTarget();
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
    if (!object.visible() || object.isDisposed()) return;
    withPainter(
        [&](Painter& painter) {
            if (matrix) {
                painter.pushState(*matrix, alpha * object.alpha(), object.blendMode());
            } else {
                painter.pushState(object.transformationMatrix(), alpha * object.alpha(), object.blendMode());
            }
            object.render(painter);
            painter.popState();
        },
        !_persistent);
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    if (_bundling) {
        drawing();
        return;
    }
    withPainter(
        [&](Painter& painter) {
            _bundling = true;
            _bundlePainter = &painter;
            drawing();
            _bundling = false;
            _bundlePainter = nullptr;
        },
        !_persistent);
}

void RenderTexture::clear(std::uint32_t rgb, double alpha) {
    withPainter([&](Painter& painter) { painter.clear(rgb, alpha); }, false);
}

Bitmap RenderTexture::readPixels() {
    Bitmap out;
    withPainter([&](Painter& painter) { out = painter.readPixels(); }, false);
    return out;
}

}  // namespace kit
