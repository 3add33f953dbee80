#include "kit/display/MaskedContainer.h"

#include <algorithm>
#include <cmath>

#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

namespace {
// The content target keeps premultiplied colour (it was drawn into from clear), so the mask scales colour and
// opacity alike, and the result is put down as premultiplied.
SDL_BlendMode maskMultiply(bool inverted) {
    SDL_BlendFactor f = inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, f, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, f,
                                      SDL_BLENDOPERATION_ADD);
}
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

void cornersOf(const Matrix& m, const Rectangle& r, double& l, double& t, double& right, double& b) {
    Point c[4] = {m.transformPoint(r.x, r.y), m.transformPoint(r.right(), r.y), m.transformPoint(r.x, r.bottom()),
                  m.transformPoint(r.right(), r.bottom())};
    l = right = c[0].x;
    t = b = c[0].y;
    for (const Point& p : c) {
        l = std::min(l, p.x);
        right = std::max(right, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
}

}  // namespace

DisplayObject* MaskedContainer::hitTest(const Point& localPoint) {
    if (_mask && !_inverted && !_mask->getBounds(_mask->parent()).contains(localPoint)) return nullptr;
    return DisplayObjectContainer::hitTest(localPoint);
}

void MaskedContainer::render(Painter& painter) {
    if (!_mask) {
        DisplayObjectContainer::render(painter);
        return;
    }
    if (painter.recording()) {
        // Clipping and layers of its own cannot go into an outer recording: the outer mask draws live.
        painter.markUnrecordable();
        return;
    }
    if (renderClipped(painter)) return;
    const auto& renderer = painter.renderer();
    if (!renderer || !renderer->supportsCustomBlends()) {
        if (!_reportedNoBlends) {
            trace("MaskedContainer > the renderer has no custom blend modes: the content shows unmasked");
            _reportedNoBlends = true;
        }
        DisplayObjectContainer::render(painter);
        return;
    }
    renderMasked(painter);
}

bool MaskedContainer::renderClipped(Painter& painter) {
    auto* quad = dynamic_cast<Quad*>(_mask.get());
    if (!quad || _inverted || dynamic_cast<Image*>(_mask.get()) || !painter.renderer()) return false;
    Matrix m = quad->transformationMatrix();
    m.concat(painter.modelViewMatrix());
    if (std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9) return false;  // turned: not a rectangle on screen
    double l, t, r, b;
    cornersOf(m, {0, 0, quad->quadWidth(), quad->quadHeight()}, l, t, r, b);
    SDL_Rect clip{static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)), 0, 0};
    clip.w = static_cast<int>(std::lround(r)) - clip.x;
    clip.h = static_cast<int>(std::lround(b)) - clip.y;
    SDL_Renderer* sdl = painter.renderer()->sdl();
    painter.flush();
    SDL_Rect previous{};
    bool hadClip = SDL_RenderIsClipEnabled(sdl) == SDL_TRUE;
    if (hadClip) {
        SDL_RenderGetClipRect(sdl, &previous);
        SDL_Rect both{};
        if (SDL_IntersectRect(&previous, &clip, &both) != SDL_TRUE) return true;  // nothing shows
        clip = both;
    }
    if (clip.w <= 0 || clip.h <= 0) return true;
    SDL_RenderSetClipRect(sdl, &clip);
    DisplayObjectContainer::render(painter);
    painter.flush();
    SDL_RenderSetClipRect(sdl, hadClip ? &previous : nullptr);
    return true;
}

void MaskedContainer::renderMasked(Painter& painter) {
    SDL_Renderer* sdl = painter.renderer()->sdl();
    painter.flush();
    int tw = 0, th = 0;
    painter.targetSize(tw, th);
    // Only the part of the target under the mask is worked on (all of it when inverted).
    const Matrix view = painter.modelViewMatrix();
    double l = 0, t = 0, r = tw, b = th;
    // The mask is placed in this container's coordinates, whether or not it has a parent.
    if (!_inverted) cornersOf(view, _mask->getBounds(_mask->parent()), l, t, r, b);
    int x0 = std::max(0, static_cast<int>(std::floor(l))), y0 = std::max(0, static_cast<int>(std::floor(t)));
    int x1 = std::min(tw, static_cast<int>(std::ceil(r))), y1 = std::min(th, static_cast<int>(std::ceil(b)));
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;

    TextureFactory factory(painter.renderer());
    auto fits = [&](const std::shared_ptr<Texture>& tex) {
        return tex && !tex->isEmpty() && tex->root()->pixelWidth() == w && tex->root()->pixelHeight() == h;
    };
    if (!fits(_maskTarget)) {
        _maskTarget = factory.createRenderTarget(w, h, 1);
        _layerKept = false;
    }
    if (!fits(_contentTarget)) {
        _contentTarget = factory.createRenderTarget(w, h, 1);
        _layerKept = false;
    }
    if (_maskTarget->isEmpty() || _contentTarget->isEmpty()) {
        DisplayObjectContainer::render(painter);
        return;
    }
    // The layers' pixels are those of the target, from the corner of the worked-on part: content moved by whole
    // pixels along with that part draws the same layers.
    Matrix shifted = view;
    shifted.translate(-x0, -y0);

    // A dry run tells whether the mask and the content would draw what the kept picture shows.
    Matrix maskMatrix = _mask->transformationMatrix();
    maskMatrix.concat(shifted);
    painter.beginRecording(_maskNow, maskMatrix);
    _mask->render(painter);
    painter.endRecording();
    painter.beginRecording(_contentNow, shifted);
    DisplayObjectContainer::render(painter);
    painter.endRecording();
    const std::uint64_t generation = painter.renderer()->targetsGeneration();
    const bool maskKept =
        _layerKept && _layerGeneration == generation && _maskNow.replayable && _maskNow.sameAs(_maskDrawn);
    const bool kept =
        maskKept && _layerInverted == _inverted && _contentNow.replayable && _contentNow.sameAs(_contentDrawn);
    if (!kept) {
        _layerKept = false;
        if (!drawLayers(painter, shifted, !maskKept)) return;
        std::swap(_maskDrawn, _maskNow);
        std::swap(_contentDrawn, _contentNow);
        _layerKept = _maskDrawn.replayable && _contentDrawn.replayable;
        _layerInverted = _inverted;
        _layerGeneration = generation;
    }

    SDL_Texture* contentTex = _contentTarget->sdlTexture();
    auto a = static_cast<Uint8>(std::lround(std::clamp(painter.alpha(), 0.0, 1.0) * 255));
    SDL_SetTextureBlendMode(contentTex, premultipliedOver());
    SDL_SetTextureScaleMode(contentTex, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(contentTex, a, a, a);
    SDL_SetTextureAlphaMod(contentTex, a);
    SDL_Rect dst{x0, y0, w, h};
    if (SDL_RenderCopy(sdl, contentTex, nullptr, &dst) != 0) trace("MaskedContainer > drawing failed: ", SDL_GetError());
}

bool MaskedContainer::drawLayers(Painter& painter, const Matrix& shifted, bool withMask) {
    ++_layerDraws;
    // The mask's coverage; its own visibility and opacity do not matter (masks are often hidden). The
    // multiplying below leaves it as it is, so a mask that did not change is not drawn again.
    if (withMask) {
        if (!painter.pushRenderTarget(_maskTarget, true)) return false;
        if (_maskNow.replayable) {
            painter.replay(_maskNow);
        } else {
            painter.pushState(shifted, 1, BlendMode::Normal);
            painter.pushState(_mask->transformationMatrix(), 1, BlendMode::Normal);
            _mask->render(painter);
            painter.popState();
            painter.popState();
        }
        painter.popRenderTarget();
    }

    if (!painter.pushRenderTarget(_contentTarget, true)) return false;
    if (_contentNow.replayable) {
        painter.replay(_contentNow);
    } else {
        painter.pushState(shifted, 1, BlendMode::Normal);
        DisplayObjectContainer::render(painter);
        painter.popState();
    }
    painter.popRenderTarget();

    SDL_Renderer* sdl = painter.renderer()->sdl();
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_Texture* maskTex = _maskTarget->sdlTexture();
    SDL_SetRenderTarget(sdl, _contentTarget->sdlTexture());
    SDL_SetTextureBlendMode(maskTex, maskMultiply(_inverted));
    SDL_SetTextureScaleMode(maskTex, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(maskTex, 255, 255, 255);
    SDL_SetTextureAlphaMod(maskTex, 255);
    SDL_RenderCopy(sdl, maskTex, nullptr, nullptr);
    SDL_SetRenderTarget(sdl, previous);
    return true;
}

void MaskedContainer::dispose() {
    if (isDisposed()) return;
    if (_maskTarget) _maskTarget->dispose();
    if (_contentTarget) _contentTarget->dispose();
    _maskTarget.reset();
    _contentTarget.reset();
    _layerKept = false;
    for (PaintRecording* r : {&_maskDrawn, &_contentDrawn, &_maskNow, &_contentNow}) r->clear();
    DisplayObjectContainer::dispose();
}

}  // namespace kit
