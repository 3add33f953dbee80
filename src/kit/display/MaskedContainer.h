#pragma once
// A container whose children show only where its mask draws opaque pixels (or, inverted, only where it does
// not). The mask is placed in the container's coordinates and is not one of its children.
#include <memory>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Texture;

class MaskedContainer : public DisplayObjectContainer {
public:
    static std::shared_ptr<MaskedContainer> create() { return std::make_shared<MaskedContainer>(); }

    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask) { _mask = std::move(mask); }  // nullptr: no masking
    bool inverted() const { return _inverted; }
    void setInverted(bool v) { _inverted = v; }

    void render(Painter& painter) override;
    void dispose() override;  // drops the offscreen layers; the mask is the owner's

private:
    std::shared_ptr<Texture> layer(Painter& painter, std::shared_ptr<Texture>& slot, int w, int h);
    std::shared_ptr<DisplayObject> _mask;
    bool _inverted = false;
    std::shared_ptr<Texture> _content;
    std::shared_ptr<Texture> _maskLayer;
};

}  // namespace kit
