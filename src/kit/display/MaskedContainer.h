#pragma once
// A container whose children show only where its mask has pixels (or, inverted, only where it has none). The
// mask is a display object placed in the container's coordinates, not one of its children, and stays its
// owner's. A plain Quad mask that stays axis-aligned on screen clips to its rectangle, whatever its opacity;
// any other mask is drawn with the content into render targets and multiplies the content's opacity (its own
// visibility and opacity do not count). Renderers without custom blend modes show the content unmasked.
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

    // Touches outside the mask's bounds pass through (unless inverted).
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Painter& painter) override;
    void dispose() override;  // drops the offscreen layers

private:
    bool renderClipped(Painter& painter);
    void renderMasked(Painter& painter);
    std::shared_ptr<DisplayObject> _mask;
    bool _inverted = false;
    std::shared_ptr<Texture> _maskTarget;
    std::shared_ptr<Texture> _contentTarget;
    bool _reportedNoBlends = false;
};

}  // namespace kit
