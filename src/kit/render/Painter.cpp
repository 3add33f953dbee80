/*
 * Turns drawing calls into batches of triangles for SDL. drawObject() pushes an object's matrix,
 * alpha and blend mode onto a stack of states, and drawQuad() applies the top state to a quad and
 * adds it to the pending batch. A change of texture, blend or smoothing makes flush() hand the
 * batch to SDL, or to the recording under way. Clearing, switching targets and reading pixels
 * flush first, or pending quads would land in the wrong place or order. Pushes and pops have to
 * pair up.
 */
#include "kit/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "kit/display/DisplayObject.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

namespace {
// 0..1 to 0..255, rounded to nearest (the common full opacity costs one comparison).
std::uint8_t toByte(double v) {
    if (v >= 1) return 255;
    // Written as a negated test so that NaN gives 0 as well and never reaches the cast; 0.5 gives
    // 128.
    if (!(v > 0)) return 0;
    return static_cast<std::uint8_t>(v * 255 + 0.5);
}
// Sets the texture's sampling unless it has it already (setting it costs driver calls at once).
void useScaleMode(SDL_Texture* texture, bool smoothing) {
    const SDL_ScaleMode want = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now{};
    // A failed query counts as a mismatch, so the mode is set then too.
    if (SDL_GetTextureScaleMode(texture, &now) != 0 || now != want) SDL_SetTextureScaleMode(texture, want);
}
}  // namespace

Painter::Painter(std::shared_ptr<Renderer> renderer) : _renderer(std::move(renderer)) {
    // The bottom state is there even without a renderer, and popState() leaves it in place, so
    // _states.back() can be read at any time.
    _states.push_back(makeState(Matrix(), 1.0, BlendMode::Normal));
    if (!_renderer) return;
    // Plain quads draw with a 1x1 white texture, so every batch has a texture and quads batch with each other.
    // Made by the factory, so that a lost render device makes it again with the others.
    _white = TextureFactory(_renderer).fromColor(1, 1, 0xffffff);
    int w = 0, h = 0;
    _renderer->outputSize(w, h);
    if (w > 0 && h > 0) _viewport = {0, 0, static_cast<double>(w), static_cast<double>(h)};
}

Painter::~Painter() = default;

void Painter::setStageSize(double width, double height) {
    // Both sizes are divisors in projection(), so zero, negative or NaN is logged and the old size
    // stays.
    if (width > 0 && height > 0) {
        _stageWidth = width;
        _stageHeight = height;
    } else {
        trace("Painter > invalid stage size ", width, " x ", height);
    }
}

// Pixels per stage unit across the width: a viewport 1920 wide over a stage of 960 gives 2.
double Painter::contentScaleFactor() const { return _viewport.width / _stageWidth; }

Matrix Painter::projection() const {
    Matrix m;
    // Width and height scale on their own, so a viewport of another shape than the stage stretches
    // the picture.
    m.scale(_viewport.width / _stageWidth, _viewport.height / _stageHeight);
    m.translate(_viewport.x, _viewport.y);
    return m;
}

void Painter::renderFrame(DisplayObject& root, std::uint32_t clearColor) {
    if (!_renderer) return;
    _drawCalls = 0;
    clear(clearColor, 1);
    // Drops states left over from before, so an unmatched push cannot carry over into this frame.
    _states.resize(1);
    _states[0] = makeState(projection(), 1.0, BlendMode::Normal);
    // Nothing is drawn outside the viewport (letterbox bars keep the clear colour).
    int w = 0, h = 0;
    _renderer->outputSize(w, h);
    SDL_Rect clip{static_cast<int>(std::lround(_viewport.x)), static_cast<int>(std::lround(_viewport.y)),
                  static_cast<int>(std::lround(_viewport.width)), static_cast<int>(std::lround(_viewport.height))};
    bool clipped = clip.x > 0 || clip.y > 0 || clip.x + clip.w < w || clip.y + clip.h < h;
    if (clipped) SDL_RenderSetClipRect(_renderer->sdl(), &clip);
    drawObject(root);
    // The last batch must go out while the clip rectangle is still set.
    flush();
    if (clipped) SDL_RenderSetClipRect(_renderer->sdl(), nullptr);
    _lastDrawCalls = _drawCalls;
}

void Painter::drawObject(DisplayObject& object) {
    if (!object.visible() || object.alpha() <= 0) return;
    double sx = object.scaleX(), sy = object.scaleY();
    // A zero scale squashes the object to nothing, so its render() is not called at all.
    if (sx == 0 || sy == 0) return;
    pushState(object.transformationMatrix(), object.alpha(), object.blendMode());
    object.render(*this);
    popState();
}

Painter::State Painter::makeState(const Matrix& matrix, double alpha, BlendMode blend) const {
    State s{matrix, alpha, blend};
    // These three need composed blend modes; where the renderer lacks them they fall back to plain
    // alpha blending.
    const bool custom = blend == BlendMode::Screen || blend == BlendMode::Erase || blend == BlendMode::Mask;
    const bool customBlends = _renderer && _renderer->supportsCustomBlends();
    s.sdlBlend = custom && !customBlends ? SDL_BLENDMODE_BLEND : sdlBlendMode(blend);
    // What was drawn into a render target from clear holds premultiplied colour: put it down as such.
    s.premultipliesTargets =
        customBlends && (blend == BlendMode::Normal || blend == BlendMode::Auto || blend == BlendMode::Add);
    // Straight blending would multiply by alpha twice: red 255 at alpha 128 is stored in a clear
    // target as 128 and would come out on black as 64. A source factor of ONE keeps it at 128. For
    // Add the alpha of what is drawn onto stays as it is.
    if (s.premultipliesTargets && blend == BlendMode::Add)
        s.targetBlend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    else if (s.premultipliesTargets)
        s.targetBlend = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return s;
}

// The object's matrix is followed by its parent's, and alphas multiply: 0.5 inside 0.5 draws at
// 0.25. Auto keeps the blend mode of the state below.
void Painter::pushState(const Matrix& localToParent, double alpha, BlendMode blend) {
    // This refers into the vector, whose storage push_back may move, so everything is read from it
    // before the push.
    const State& top = _states.back();
    if (blend == BlendMode::Auto || blend == top.blend) {
        State s = top;  // the same blending: its mapping carries over
        s.matrix = localToParent;
        s.matrix.concat(top.matrix);
        s.alpha = top.alpha * alpha;
        _states.push_back(s);
        return;
    }
    State s = makeState(localToParent, top.alpha * alpha, blend);
    s.matrix.concat(top.matrix);
    _states.push_back(s);
}

void Painter::popState() {
    if (_states.size() > 1) _states.pop_back();
}

// Corners come out in the order top left, top right, bottom left, bottom right, which the indices
// in addVertices() rely on. An empty texture gives false and leaves out untouched.
bool Painter::layoutTexturedQuad(const Texture& texture, double width, double height, QuadVertices& out) {
    if (texture.isEmpty()) return false;
    const Rectangle& region = texture.region();
    double left = 0, top = 0, right = width, bottom = height;
    if (const auto& frame = texture.frame(); frame && frame->width > 0 && frame->height > 0) {
        // The frame, not the region, fills the box. A frame of (-10, -5, 100, 50) around an 80 by
        // 40 region drawn at 200 by 100 scales by 2 and gives left 20, top 10, right 180, bottom
        // 90.
        double sx = width / frame->width, sy = height / frame->height;
        left = -frame->x * sx;
        top = -frame->y * sy;
        right = left + region.width * sx;
        bottom = top + region.height * sy;
    }
    out.x = {left, right, left, right};
    out.y = {top, top, bottom, bottom};
    Rectangle uv = texture.uvRect();
    out.u = {uv.x, uv.right(), uv.x, uv.right()};
    out.v = {uv.y, uv.y, uv.bottom(), uv.bottom()};
    return true;
}

SDL_BlendMode Painter::sdlBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        // Colour is src * alpha + dst * (1 - src), so opaque 0.5 over 0.5 gives 0.75; the target's
        // alpha stays.
        case BlendMode::Screen:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDOPERATION_ADD);
        // Scales the target's colour and alpha by 1 - source alpha; the source's colour does not
        // count.
        case BlendMode::Erase:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        case BlendMode::Mask:  // keeps the target only where the mask is opaque: dst.a *= src.a
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD);
        case BlendMode::Auto:
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void Painter::drawQuad(const QuadVertices& q, const Texture* texture, bool smoothing) {
    if (!_renderer) return;
    SDL_Texture* tex = texture ? texture->sdlTexture() : _white ? _white->sdlTexture() : nullptr;
    if (!tex) return;
    const State& s = _states.back();
    const TextureRoot* root = texture ? texture->root().get() : nullptr;
    // Just textures that are render targets take the premultiplied path; others use the state's
    // plain blend.
    const bool premultiplied = s.premultipliesTargets && root && root->isRenderTarget();
    // Repeats in a row are noted once, but a root that comes back after another is listed again.
    // sameAs() compares the list in this order.
    if (_recording && root && root != _lastSource) {
        _recording->sources.push_back({texture->root(), root->contentVersion()});
        _lastSource = root;
    }
    addVertices(q, tex, premultiplied ? s.targetBlend : s.sdlBlend, smoothing, &s.matrix, s.alpha, texture != nullptr,
                premultiplied);
}

// The corners are in target pixels already, so neither the matrix nor the alpha of the current
// state is applied.
void Painter::drawPixelQuad(const QuadVertices& q, SDL_Texture* texture, SDL_BlendMode blend, bool smoothing) {
    if (!_renderer || !texture) return;
    addVertices(q, texture, blend, smoothing, nullptr, 1.0, true);
}

void Painter::addVertices(const QuadVertices& q, SDL_Texture* tex, SDL_BlendMode blend, bool smoothing,
                          const Matrix* matrix, double alpha, bool textured, bool premultiply) {
    // The old batch must go out before the fields below change, since flush() draws with them. It
    // also empties _vertices, so first may be taken only afterwards.
    if (!_vertices.empty() && (tex != _batchTexture || blend != _batchBlend || smoothing != _batchSmoothing))
        flush();
    _batchTexture = tex;
    _batchBlend = blend;
    _batchSmoothing = smoothing;

    const size_t first = _vertices.size();
    const int base = static_cast<int>(first);
    const Matrix m = matrix ? *matrix : Matrix();
    _vertices.resize(first + 4);
    for (size_t i = 0; i < 4; ++i) {
        SDL_Vertex& v = _vertices[first + i];
        v.position.x = static_cast<float>(m.a * q.x[i] + m.c * q.y[i] + m.tx);
        v.position.y = static_cast<float>(m.b * q.x[i] + m.d * q.y[i] + m.ty);
        std::uint32_t c = q.color[i];
        const double a = q.alpha[i] * alpha;
        // The tint is multiplied by the combined alpha too, to match the texture's stored colour:
        // red 255 at alpha 0.5 becomes 128 with alpha 128.
        if (premultiply) {
            v.color = {toByte((c >> 16 & 0xff) / 255.0 * a), toByte((c >> 8 & 0xff) / 255.0 * a),
                       toByte((c & 0xff) / 255.0 * a), toByte(a)};
        } else {
            v.color = {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                       static_cast<std::uint8_t>(c), toByte(a)};
        }
        if (textured) {
            v.tex_coord = {static_cast<float>(q.u[i]), static_cast<float>(q.v[i])};
        } else {
            // The middle of the 1x1 white texture.
            v.tex_coord = {0.5f, 0.5f};
        }
    }
    // Two triangles share the diagonal from top right to bottom left; base shifts the indices to
    // this quad's vertices.
    const int idx[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
    _indices.insert(_indices.end(), idx, idx + 6);
}

void Painter::flush() {
    if (_vertices.empty() || !_renderer) return;
    // The batch is copied, not moved, so the painter's buffers keep their memory for the next
    // quads. It does not count as a draw call.
    if (_recording) {
        PaintRecording::Batch& b = _recording->batches.emplace_back();
        b.texture = _batchTexture;
        b.blend = _batchBlend;
        b.smoothing = _batchSmoothing;
        b.vertices = _vertices;
        b.indices = _indices;
        _vertices.clear();
        _indices.clear();
        return;
    }
    // SDL keeps the blend and scale modes on the texture, where an earlier batch may have changed
    // them, so they are set right before the draw.
    SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    useScaleMode(_batchTexture, _batchSmoothing);
    // A failed draw is logged and its batch dropped all the same, so it does not come back in the
    // next flush.
    if (SDL_RenderGeometry(_renderer->sdl(), _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size())) != 0) {
        trace("Painter > drawing failed: ", SDL_GetError());
    }
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}

void Painter::beginRecording(PaintRecording& recording, const Matrix& base) {
    // Recordings do not nest: the running one is marked as not replayable and the one passed in
    // stays untouched.
    if (_recording) {
        trace("Painter > a recording is already under way");
        markUnrecordable();
        return;
    }
    // Quads from before the recording are drawn now, or they would end up in it.
    flush();
    recording.clear();
    _recording = &recording;
    // Taken before the base state goes on, so endRecording() removes that state and any left above
    // it.
    _recordingDepth = _states.size();
    _lastSource = nullptr;
    // Starts from base alone, so the matrix, alpha and blend mode of the states below do not enter
    // the recording.
    _states.push_back(makeState(base, 1.0, BlendMode::Normal));
}

void Painter::endRecording() {
    if (!_recording) return;
    // _recording must still be set here, so that the last batch lands in the recording and not on
    // the target.
    flush();
    _recording = nullptr;
    _states.resize(std::max<size_t>(_recordingDepth, 1));
}

void Painter::markUnrecordable() {
    if (_recording) _recording->replayable = false;
}

// Draws the vertices as stored: they were transformed when recorded, and the current state plays
// no part. The caller has to check replayable and make sure the batches' textures still exist,
// since they are plain pointers.
void Painter::replay(const PaintRecording& recording) {
    if (!_renderer) return;
    flush();
    for (const PaintRecording::Batch& b : recording.batches) {
        SDL_SetTextureBlendMode(b.texture, b.blend);
        useScaleMode(b.texture, b.smoothing);
        if (SDL_RenderGeometry(_renderer->sdl(), b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size())) != 0)
            trace("Painter > drawing failed: ", SDL_GetError());
        ++_drawCalls;
    }
}

// A false result means nothing was pushed, so popRenderTarget() may follow only a true one.
bool Painter::pushRenderTarget(const std::shared_ptr<Texture>& target, bool clearFirst) {
    if (_recording) {
        markUnrecordable();
        return false;
    }
    if (!_renderer || !target || !target->root() || !target->root()->isRenderTarget() || !target->sdlTexture()) {
        trace("Painter > not a render target");
        return false;
    }
    // Pending quads belong to the target in use until now.
    flush();
    target->root()->noteContentChanged();
    // The previous target and the stack depth are kept with each entry, so targets can nest and a
    // pop goes back one level.
    _targets.push_back({target, SDL_GetRenderTarget(_renderer->sdl()), _states.size()});
    SDL_SetRenderTarget(_renderer->sdl(), target->sdlTexture());
    Matrix m;
    // Drawing starts from the target's own scale, not from the states below: at scale 2, x 10
    // lands on pixel 20.
    m.scale(target->scale(), target->scale());
    _states.push_back(makeState(m, 1.0, BlendMode::Normal));
    if (clearFirst) clear(0, 0);
    return true;
}

void Painter::popRenderTarget() {
    if (_targets.empty() || _recording) return;  // targets are never pushed while recording
    flush();
    Target t = _targets.back();
    _targets.pop_back();
    SDL_SetRenderTarget(_renderer->sdl(), t.previous);
    // Also drops states that were pushed inside the target and not popped.
    _states.resize(std::max<size_t>(t.stateDepth, 1));
}

void Painter::clear(std::uint32_t rgb, double alpha) {
    if (!_renderer) return;
    if (_recording) {
        markUnrecordable();
        return;
    }
    // Quads drawn before the clear must be wiped by it; flushed later they would show on top.
    flush();
    SDL_SetRenderDrawBlendMode(_renderer->sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer->sdl(), static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb), toByte(alpha));
    SDL_RenderClear(_renderer->sdl());
}

void Painter::targetSize(int& width, int& height) const {
    width = height = 0;
    if (!_renderer) return;
    // A render target in use gives its own pixel size; otherwise the size is that of the
    // renderer's output.
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer->sdl()))
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    else
        _renderer->outputSize(width, height);
}

Bitmap Painter::readPixels() {
    if (!_renderer) return {};
    if (_recording) {
        markUnrecordable();
        return {};
    }
    // Without this the picture would lack the quads still waiting in the batch.
    flush();
    int w = 0, h = 0;
    targetSize(w, h);
    Bitmap bmp(w, h);
    if (bmp.empty()) return bmp;
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on machines of either byte order.
    if (SDL_RenderReadPixels(_renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, bmp.data(), bmp.pitch()) != 0) {
        trace("Painter > cannot read pixels: ", SDL_GetError());
        return {};
    }
    return bmp;
}

Bitmap Painter::readPixels(const std::shared_ptr<Texture>& target) {
    // After a failed push there is nothing to pop; popping anyway would take off an outer target.
    if (!pushRenderTarget(target)) return {};
    Bitmap bmp = readPixels();
    popRenderTarget();
    return bmp;
}

bool Painter::saveScreenshot(const std::string& path) {
    // Reads the target in use at the moment. During a recording this gives no pixels, marks the
    // recording as not replayable and ends in false.
    Bitmap bmp = readPixels();
    if (bmp.empty()) {
        trace("Painter > no pixels for a screenshot: ", path);
        return false;
    }
    return bmp.savePng(path);
}

}  // namespace kit
