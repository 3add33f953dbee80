#include "kit/display/MaskedContainer.h"

#include <algorithm>
#include <cmath>

#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

namespace {
// Layers hold premultiplied colour (drawing into an empty target multiplies colour by alpha), so the mask
// scales colour and alpha alike and the result is composited as premultiplied.
SDL_BlendMode maskBlend(bool inverted) {
    SDL_BlendFactor f = inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, f, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, f,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

QuadVertices fullQuad(int w, int h, double alpha) {
    QuadVertices q;
    q.x = {0, double(w), 0, double(w)};
    q.y = {0, 0, double(h), double(h)};
    std::uint32_t grey = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    q.color.fill(grey << 16 | grey << 8 | grey);  // premultiplied: colour fades with alpha
    q.alpha.fill(alpha);
    return q;
}
}  // namespace

std::shared_ptr<Texture> MaskedContainer::layer(Painter& painter, std::shared_ptr<Texture>& slot, int w, int h) {
    if (!slot || slot->isEmpty() || slot->root()->pixelWidth() != w || slot->root()->pixelHeight() != h)
        slot = TextureFactory(painter.renderer()).createRenderTarget(w, h, 1);
    return slot->isEmpty() ? nullptr : slot;
}

void MaskedContainer::render(Painter& painter) {
    if (!_mask || !painter.renderer() || !painter.renderer()->supportsCustomBlends()) {
        DisplayObjectContainer::render(painter);  // no mask, or no way to apply one: children as they are
        return;
    }
    int w = 0, h = 0;
    painter.targetSize(w, h);
    auto content = layer(painter, _content, w, h);
    auto maskLayer = layer(painter, _maskLayer, w, h);
    if (!content || !maskLayer) {
        DisplayObjectContainer::render(painter);
        return;
    }
    const Matrix toPixels = painter.modelViewMatrix();  // this container's coordinates to target pixels
    const double alpha = painter.alpha();

    painter.pushRenderTarget(content, true);
    painter.pushState(toPixels, 1, BlendMode::Normal);
    DisplayObjectContainer::render(painter);
    painter.popState();
    painter.popRenderTarget();

    painter.pushRenderTarget(maskLayer, true);
    painter.pushState(toPixels, 1, BlendMode::Normal);
    painter.drawObject(*_mask);
    painter.popState();
    painter.popRenderTarget();

    QuadVertices whole = fullQuad(w, h, 1);
    painter.pushRenderTarget(content);
    painter.drawPixelQuad(whole, maskLayer->sdlTexture(), maskBlend(_inverted));
    painter.popRenderTarget();

    painter.drawPixelQuad(fullQuad(w, h, alpha), content->sdlTexture(), premultipliedBlend());
    painter.flush();
}

void MaskedContainer::dispose() {
    if (isDisposed()) return;
    if (_content) _content->dispose();
    if (_maskLayer) _maskLayer->dispose();
    _content.reset();
    _maskLayer.reset();
    DisplayObjectContainer::dispose();
}

}  // namespace kit
