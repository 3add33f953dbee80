#pragma once
// A texture that keeps what is drawn into it: a drawing surface shown through an Image. Objects are stamped
// into it with their own transform (or a given one), opacity and blend mode; erase-mode stamps cut holes.
// When not persistent, each draw (or bundle of draws) starts from an empty surface. A reset of the render
// device or of the render targets empties it; a redraw function set here draws it again.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/geom/Matrix.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/Texture.h"

namespace kit {

class DisplayObject;
class Painter;
class Renderer;
class TextureFactory;

class RenderTexture : public Texture, public std::enable_shared_from_this<RenderTexture> {
public:
    // width x height stage units at scale pixels per unit (scale <= 0: the running runtime's content scale),
    // drawn with the running runtime's painter.
    static std::shared_ptr<RenderTexture> create(double width, double height, bool persistent = true,
                                                 double scale = 0);
    // Made by factory and drawn with painter.
    static std::shared_ptr<RenderTexture> create(const TextureFactory& factory, Painter& painter, double width,
                                                 double height, bool persistent = true, double scale = 1);
    // Made by factory; drawn with the runtime's painter when it is on the same renderer, else a painter of its own.
    static std::shared_ptr<RenderTexture> create(const TextureFactory& factory, double width, double height,
                                                 bool persistent = true, double scale = 1);
    RenderTexture(std::shared_ptr<TextureRoot> root, std::weak_ptr<Renderer> renderer, Painter* painter,
                  bool persistent);

    // Draws object with matrix (nullptr: the object's own transform), its alpha times alpha and its blend mode.
    // Works whether the object is on the stage or not, and whether it is visible or not.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
    // Several draws that keep the surface bound between them (faster for many stamps).
    void drawBundled(const std::function<void()>& drawing);
    void clear(std::uint32_t rgb = 0, double alpha = 0);
    bool isPersistent() const { return _persistent; }
    // False when it could not be made (no renderer): drawing then does nothing.
    bool isValid() const { return !isEmpty(); }
    // The pixels now in the surface.
    Bitmap readPixels();
    // Called with this texture, between frames, each time a reset emptied the surface (nullptr: it stays
    // empty). It must not hold this texture itself (the texture holds it).
    void setRedraw(std::function<void(RenderTexture&)> redraw);

private:
    // Binds the surface (cleared first for drawing when not persistent); nullptr when it cannot be drawn into.
    Painter* begin(bool drawing);
    void end();
    std::weak_ptr<Renderer> _renderer;
    Painter* _painter;  // a painter given at creation, or nullptr
    bool _persistent;
    int _bundleDepth = 0;
    Painter* _bound = nullptr;  // the painter drawing while bound
    std::unique_ptr<Painter> _own;
};

}  // namespace kit
