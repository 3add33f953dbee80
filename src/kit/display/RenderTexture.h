#pragma once
// A texture that keeps what is drawn into it: a drawing surface shown through an Image. Objects are stamped
// into it with their own transform (or a given one), opacity and blend mode; erase-mode stamps cut holes.
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/geom/Matrix.h"
#include "kit/textures/Texture.h"

namespace kit {

class DisplayObject;
class Painter;
class TextureFactory;

class RenderTexture : public Texture {
public:
    // width x height stage units at scale pixels per unit (scale <= 0: the running runtime's content scale).
    // persistent: what is drawn stays until clear(); otherwise each draw starts from an empty surface.
    static std::shared_ptr<RenderTexture> create(double width, double height, bool persistent = true,
                                                 double scale = 0);
    static std::shared_ptr<RenderTexture> create(const TextureFactory& factory, Painter& painter, double width,
                                                 double height, bool persistent = true, double scale = 1);
    RenderTexture(std::shared_ptr<TextureRoot> root, Painter* painter, bool persistent);

    // Draws object with matrix (nullptr: the object's own transform) into the surface. Works whether the
    // object is on the stage or not, and whether it is visible or not.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
    // Several draws that keep the surface bound between them (faster for many stamps).
    void drawBundled(const std::function<void()>& drawing);
    void clear(std::uint32_t rgb = 0, double alpha = 0);
    bool isPersistent() const { return _persistent; }

private:
    bool begin();
    void end();
    Painter* _painter;  // the runtime's painter; outlived by nothing that draws
    bool _persistent;
    int _bundleDepth = 0;
};

}  // namespace kit
