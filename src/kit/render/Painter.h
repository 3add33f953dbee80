#pragma once
// Draws the display tree: walks it with the concatenated transform, opacity and blend mode, and collects
// textured triangles into a batch that is flushed with one SDL_RenderGeometry call whenever the texture,
// blend mode or smoothing changes. Maps stage units to pixels through the viewport; draws into render
// targets; records what a piece of the tree draws instead of drawing it (for layers cached in render
// targets); reads pixels back for screenshots.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Rectangle.h"
#include "kit/render/PaintRecording.h"
#include "kit/render/QuadVertices.h"
#include "kit/textures/Bitmap.h"

namespace kit {

class DisplayObject;
class Renderer;
class Texture;
class TextureRoot;

class Painter {
public:
    explicit Painter(std::shared_ptr<Renderer> renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The stage size (stage units) and the viewport (pixels of the drawing surface) it is shown in.
    void setStageSize(double width, double height);
    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setViewport(const Rectangle& pixels) { _viewport = pixels; }
    const Rectangle& viewport() const { return _viewport; }
    // Pixels per stage unit: viewport width over stage width.
    double contentScaleFactor() const;

    // One frame onto the current target: clear to clearColor (0xRRGGBB), draw root, flush.
    void renderFrame(DisplayObject& root, std::uint32_t clearColor);
    // Draws object (and its children) with its transform, opacity and blend mode over the current state.
    void drawObject(DisplayObject& object);
    // Adds a quad in the current state's coordinates; texture nullptr draws the colours alone.
    void drawQuad(const QuadVertices& quad, const Texture* texture, bool smoothing = true);
    // Positions and texture coordinates of a texture drawn over a width x height rectangle (respecting its
    // frame); false when the texture has nothing to draw.
    static bool layoutTexturedQuad(const Texture& texture, double width, double height, QuadVertices& out);
    // Adds a quad whose positions are pixels of the current target, with an explicit SDL blend mode; the
    // state's transform and alpha do not apply (compositing of offscreen layers).
    void drawPixelQuad(const QuadVertices& quad, SDL_Texture* texture, SDL_BlendMode blend, bool smoothing = false);
    void flush();

    // The current state; pushState/popState bracket custom drawing.
    const Matrix& modelViewMatrix() const { return _states.back().matrix; }
    double alpha() const { return _states.back().alpha; }
    BlendMode blendMode() const { return _states.back().blend; }
    void pushState(const Matrix& localToParent, double alpha, BlendMode blend);
    void popState();

    // Drawing goes into target (a texture from TextureFactory::createRenderTarget) until the matching pop;
    // its coordinates are the target's stage units. clear empties it first.
    bool pushRenderTarget(const std::shared_ptr<Texture>& target, bool clear = false);
    void popRenderTarget();
    void clear(std::uint32_t rgb, double alpha = 1);  // the current target
    void targetSize(int& width, int& height) const;    // pixels of the current target

    // Until endRecording(), what is drawn goes into recording (emptied first) instead of the target, with base
    // as the transform, full opacity and normal blending. Recordings do not nest.
    void beginRecording(PaintRecording& recording, const Matrix& base);
    void endRecording();
    bool recording() const { return _recording != nullptr; }
    // Drawing that cannot be recorded (render targets, clipping, reading pixels) does nothing while recording
    // and marks the recording as not replayable.
    void markUnrecordable();
    // Draws a recording's batches onto the current target.
    void replay(const PaintRecording& recording);

    // The pixels of the current target (the window when no render target is pushed).
    Bitmap readPixels();
    Bitmap readPixels(const std::shared_ptr<Texture>& target);  // of a render target
    bool saveScreenshot(const std::string& path);

    int drawCalls() const { return _lastDrawCalls; }  // flushes in the last frame
    const std::shared_ptr<Renderer>& renderer() const { return _renderer; }
    static SDL_BlendMode sdlBlendMode(BlendMode mode);

private:
    struct State {
        Matrix matrix;
        double alpha;
        BlendMode blend;
        // The blend mode mapped for SDL once per state: for plain textures, and for render targets (which hold
        // premultiplied colour) when they are put down premultiplied.
        SDL_BlendMode sdlBlend = SDL_BLENDMODE_BLEND;
        SDL_BlendMode targetBlend = SDL_BLENDMODE_BLEND;
        bool premultipliesTargets = false;
    };
    struct Target {
        std::shared_ptr<Texture> texture;
        SDL_Texture* previous;
        size_t stateDepth;
    };
    Matrix projection() const;
    State makeState(const Matrix& matrix, double alpha, BlendMode blend) const;
    void addVertices(const QuadVertices& q, SDL_Texture* tex, SDL_BlendMode blend, bool smoothing, const Matrix* m,
                     double alpha, bool textured, bool premultiply = false);
    std::shared_ptr<Renderer> _renderer;
    std::shared_ptr<Texture> _white;  // plain quads draw with it
    double _stageWidth = 512;
    double _stageHeight = 384;
    Rectangle _viewport{0, 0, 512, 384};
    std::vector<State> _states;
    std::vector<Target> _targets;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchBlend = SDL_BLENDMODE_BLEND;
    bool _batchSmoothing = true;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
    PaintRecording* _recording = nullptr;
    size_t _recordingDepth = 0;
    const TextureRoot* _lastSource = nullptr;
};

}  // namespace kit
