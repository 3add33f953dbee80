#pragma once
// A container whose children show only where its mask has pixels. The mask is a display object placed in the
// container's coordinates (not one of its children). A plain Quad mask that stays axis-aligned on screen clips
// to its rectangle, whatever its opacity; any other mask is drawn with the content into render targets and
// multiplies the content's opacity. Renderers without custom blend modes show the content unmasked.
#include <memory>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Texture;

class MaskedContainer : public DisplayObjectContainer {
public:
    static std::shared_ptr<MaskedContainer> create() { return std::make_shared<MaskedContainer>(); }

    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask) { _mask = std::move(mask); }

    // Touches outside the mask's bounds pass through.
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Painter& painter) override;
    void dispose() override;

private:
    bool renderClipped(Painter& painter);
    void renderMasked(Painter& painter);
    std::shared_ptr<DisplayObject> _mask;
    std::shared_ptr<Texture> _maskTarget;
    std::shared_ptr<Texture> _contentTarget;
    bool _reportedNoBlends = false;
};

}  // namespace kit
