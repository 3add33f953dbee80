/*
 * Gives a quad a texture and a checked smoothing mode, taking its size from the texture only at
 * construction and in readjustSize().
 */
#include "kit/display/Image.h"

#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

namespace kit {

// The Quad base is built first, so the size is read before texture is moved away.
Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(std::move(texture)) {
    if (!_texture) trace("Image > created without a texture");
}

void Image::setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

void Image::readjustSize() {
    if (_texture) setQuadSize(_texture->width(), _texture->height());
    else setQuadSize(0, 0);
}

void Image::setSmoothing(const std::string& smoothing) {
    if (smoothing == TextureSmoothing::NONE || smoothing == TextureSmoothing::BILINEAR ||
        smoothing == TextureSmoothing::TRILINEAR) {
        _smoothing = smoothing;
    } else {
        trace("Image > unknown smoothing: ", smoothing);
    }
}

}  // namespace kit
