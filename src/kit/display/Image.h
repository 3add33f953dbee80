#pragma once
// A quad showing a texture, tinted by its colour. The image keeps its size when the texture changes until
// readjustSize() is called.
#include <memory>
#include <string>

#include "kit/display/Quad.h"
#include "kit/textures/TextureSmoothing.h"

namespace kit {

class Texture;

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture) {
        return std::make_shared<Image>(std::move(texture));
    }

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    void readjustSize();  // the size of the texture (in stage units)

    // TextureSmoothing::NONE, BILINEAR or TRILINEAR (drawn as bilinear).
    const std::string& smoothing() const { return _smoothing; }
    void setSmoothing(const std::string& smoothing);

protected:
    const Texture* drawTexture() const override { return _texture.get(); }
    bool drawSmoothing() const override { return _smoothing != TextureSmoothing::NONE; }

private:
    std::shared_ptr<Texture> _texture;
    std::string _smoothing = TextureSmoothing::BILINEAR;
};

}  // namespace kit
