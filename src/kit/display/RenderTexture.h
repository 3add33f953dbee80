#pragma once
// A texture that display objects are drawn into. It keeps what is drawn (unless made not persistent, when
// each draw starts from a clear texture) and shows through an Image like any texture. Objects drawn with
// BlendMode::Erase punch holes into it.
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

class RenderTexture : public Texture {
public:
    // width and height in stage units; scale pixels per unit (the content scale for a sharp picture).
    static std::shared_ptr<RenderTexture> create(const TextureFactory& factory, double width, double height,
                                                 bool persistent = true, double scale = 1);
    RenderTexture(std::shared_ptr<Texture> target, std::weak_ptr<Renderer> renderer, bool persistent);

    // Draws object with its own transform (or matrix instead), its alpha times alpha and its blend mode.
    // Invisible objects draw nothing.
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
    // Runs drawing (which calls draw) as one pass: a texture that is not persistent is cleared once for it.
    void drawBundled(const std::function<void()>& drawing);
    // Fills the whole texture with rgb at alpha (0: transparent).
    void clear(std::uint32_t rgb = 0, double alpha = 0);
    bool persistent() const { return _persistent; }
    // False when it could not be made (no renderer): drawing then does nothing.
    bool isValid() const { return !isEmpty(); }
    // The pixels now in the texture.
    Bitmap readPixels();

private:
    // Runs fn with a painter drawing into this texture.
    void withPainter(const std::function<void(Painter&)>& fn, bool clearFirst);
    std::shared_ptr<Texture> _target;
    std::weak_ptr<Renderer> _renderer;
    bool _persistent;
    bool _bundling = false;
    Painter* _bundlePainter = nullptr;
};

}  // namespace kit
