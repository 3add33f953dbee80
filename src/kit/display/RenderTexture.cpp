/*
 * Binds a render target around each drawing, clearing or reading operation and releases it
 * afterwards. The create() overloads differ in where the painter comes from; when none was given,
 * begin() picks one at each outermost bind. draw(), clear(), readPixels() and drawBundled() run
 * between begin() and end(), whose shared depth counter lets them nest under one binding, so each
 * begin() that returned a painter needs its end().
 */
#include "kit/display/RenderTexture.h"

#include "kit/display/DisplayObject.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

std::shared_ptr<RenderTexture> RenderTexture::create(double width, double height, bool persistent, double scale) {
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        trace("RenderTexture > no runtime to draw with");
        // Callers get an object even here, not nullptr; without a renderer begin() refuses to
        // bind.
        return std::make_shared<RenderTexture>(nullptr, std::weak_ptr<Renderer>(), nullptr, persistent);
    }
    if (scale <= 0) scale = runtime->contentScaleFactor();
    return create(runtime->textures(), runtime->painter(), width, height, persistent, scale);
}

std::shared_ptr<RenderTexture> RenderTexture::create(const TextureFactory& factory, Painter& painter, double width,
                                                     double height, bool persistent, double scale) {
    auto target = factory.createRenderTarget(width, height, scale);
    return std::make_shared<RenderTexture>(target->root(), factory.renderer(), &painter, persistent);
}

std::shared_ptr<RenderTexture> RenderTexture::create(const TextureFactory& factory, double width, double height,
                                                     bool persistent, double scale) {
    auto target = factory.createRenderTarget(width, height, scale);
    return std::make_shared<RenderTexture>(target->root(), factory.renderer(), nullptr, persistent);
}

RenderTexture::RenderTexture(std::shared_ptr<TextureRoot> root, std::weak_ptr<Renderer> renderer, Painter* painter,
                             bool persistent)
    : Texture(std::move(root)), _renderer(std::move(renderer)), _painter(painter), _persistent(persistent) {
    if (isEmpty()) trace("RenderTexture > no render target: drawing into it does nothing");
}

Painter* RenderTexture::begin(bool drawing) {
    if (_bundleDepth > 0) {
        // Nested calls reuse the binding and ignore drawing, so a non-persistent surface is
        // emptied only by the outermost bind. With two draws in a bundle the depth goes 1, 2, 1,
        // 2, 1, 0.
        ++_bundleDepth;
        return _bound;
    }
    auto renderer = _renderer.lock();
    if (isEmpty() || !renderer) return nullptr;
    Painter* painter = _painter;
    if (!painter) {
        // The runtime's painter when it draws on the same renderer (between frames it is idle), else our own.
        Runtime* runtime = Runtime::current();
        if (runtime && runtime->painter().renderer() == renderer) {
            painter = &runtime->painter();
        } else {
            if (!_own || _own->renderer() != renderer) _own = std::make_unique<Painter>(renderer);
            painter = _own.get();
        }
    }
    // The painter needs a texture on the root, not this object itself.
    if (!painter->pushRenderTarget(std::make_shared<Texture>(root()), drawing && !_persistent)) return nullptr;
    // Set only after the push succeeded, so a failed bind leaves the depth at 0 and needs no
    // end().
    _bound = painter;
    _bundleDepth = 1;
    return painter;
}

void RenderTexture::end() {
    // Only the call that brings the depth to 0 pops the target; a surplus call does nothing.
    if (_bundleDepth > 0 && --_bundleDepth == 0) {
        _bound->popRenderTarget();
        _bound = nullptr;
        _own.reset();  // a painter of our own must not keep the renderer alive
    }
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
    Painter* painter = begin(true);
    if (!painter) {
        trace("RenderTexture draw > the surface is gone or was never made");
        return;
    }
    // The object is rendered directly here, so its own matrix, alpha and blend mode have to be
    // pushed first; Auto is turned into Normal.
    BlendMode blend = object.blendMode() == BlendMode::Auto ? BlendMode::Normal : object.blendMode();
    painter->pushState(matrix ? *matrix : object.transformationMatrix(), alpha * object.alpha(), blend);
    object.render(*painter);
    painter->popState();
    end();
}

void RenderTexture::drawBundled(const std::function<void()>& drawing) {
    bool bound = begin(true) != nullptr;
    // Runs even when binding failed; each draw inside then tries to bind for itself.
    if (drawing) drawing();
    if (bound) end();
}

void RenderTexture::clear(std::uint32_t rgb, double alpha) {
    Painter* painter = begin(false);
    if (!painter) return;
    painter->clear(rgb, alpha);
    end();
}

void RenderTexture::setRedraw(std::function<void(RenderTexture&)> redraw) {
    if (!root()) return;
    if (!redraw) {
        root()->setRedraw(nullptr);
        return;
    }
    // The root keeps the callback and this texture keeps the root, so a strong pointer here would
    // form a cycle that never frees either.
    std::weak_ptr<RenderTexture> self = weak_from_this();
    if (self.expired()) {
        trace("RenderTexture setRedraw > only a texture made by create can be redrawn");
        return;
    }
    root()->setRedraw([self, redraw = std::move(redraw)] {
        if (auto texture = self.lock()) redraw(*texture);
    });
}

Bitmap RenderTexture::readPixels() {
    // Passing false keeps a non-persistent surface from being emptied before it is read.
    Painter* painter = begin(false);
    if (!painter) return {};
    Bitmap out = painter->readPixels();
    end();
    return out;
}

}  // namespace kit
