#include "kit/display/RenderTexture.h"

#include "kit/display/DisplayObject.h"
#include "kit/render/Painter.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

std::shared_ptr<RenderTexture> RenderTexture::create(double width, double height, bool persistent, double scale) {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        trace("RenderTexture > no runtime to draw with");
        return std::make_shared<RenderTexture>(nullptr, nullptr, persistent);
    }
    if (scale <= 0) scale = runtime->contentScaleFactor();
    return create(runtime->textures(), runtime->painter(), width, height, persistent, scale);
}

std::shared_ptr<RenderTexture> RenderTexture::create(const TextureFactory& factory, Painter& painter, double width,
                                                     double height, bool persistent, double scale) {
    auto target = factory.createRenderTarget(width, height, scale);
    return std::make_shared<RenderTexture>(target->root(), &painter, persistent);
}

RenderTexture::RenderTexture(std::shared_ptr<TextureRoot> root, Painter* painter, bool persistent)
    : Texture(std::move(root)), _painter(painter), _persistent(persistent) {}

bool RenderTexture::begin() {
    if (!_painter || isEmpty()) return false;
    if (_bundleDepth++ > 0) return true;
    // A shared_ptr to this object is not needed by the painter, only the root.
    if (!_painter->pushRenderTarget(std::make_shared<Texture>(root()), !_persistent)) {
        _bundleDepth = 0;
        return false;
    }
    return true;
}

void RenderTexture::end() {
    if (_bundleDepth > 0 && --_bundleDepth == 0) _painter->popRenderTarget();
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
    if (!begin()) {
        trace("RenderTexture draw > the surface is gone or was never made");
        return;
    }
    BlendMode blend = object.blendMode() == BlendMode::Auto ? BlendMode::Normal : object.blendMode();
    _painter->pushState(matrix ? *matrix : object.transformationMatrix(), alpha * object.alpha(), blend);
    object.render(*_painter);
    _painter->popState();
    end();
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    bool bound = begin();
    if (drawing) drawing();
    if (bound) end();
}

void RenderTexture::clear(std::uint32_t rgb, double alpha) {
    if (!begin()) return;
    _painter->clear(rgb, alpha);
    end();
}

}  // namespace kit
