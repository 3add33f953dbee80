#pragma once
// A container whose children show only where its mask has pixels (or, inverted, only where it has none). The
// mask is a display object placed in the container's coordinates, not one of its children, and stays its
// owner's. A plain Quad mask that stays axis-aligned on screen clips to its rectangle, whatever its opacity;
// any other mask is drawn with the content into render targets and multiplies the content's opacity (its own
// visibility and opacity do not count). The masked picture is kept between frames and drawn again only when
// what the mask or the content draws changed, or the render targets were lost. Renderers without custom blend
// modes show the content unmasked.
#include <cstdint>
#include <memory>

#include "kit/display/DisplayObjectContainer.h"
#include "kit/render/PaintRecording.h"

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

    // How many times the masked picture was drawn (the mask and content into their layers), for tests.
    int layerDraws() const { return _layerDraws; }

private:
    bool renderClipped(Painter& painter);
    void renderMasked(Painter& painter);
    // Draws the content (and the mask, withMask) into their layers and multiplies them; false when a layer
    // cannot be drawn.
    bool drawLayers(Painter& painter, const Matrix& shifted, bool withMask);
    std::shared_ptr<DisplayObject> _mask;
    bool _inverted = false;
    std::shared_ptr<Texture> _maskTarget;
    std::shared_ptr<Texture> _contentTarget;
    bool _reportedNoBlends = false;
    // What the mask and the content drew into the kept picture, and what they draw this frame.
    PaintRecording _maskDrawn, _contentDrawn, _maskNow, _contentNow;
    bool _layerKept = false;            // the content layer holds the masked picture of _maskDrawn, _contentDrawn
    bool _layerInverted = false;        // ... made with this inversion
    std::uint64_t _layerGeneration = 0;  // ... at this generation of the renderer's targets
    int _layerDraws = 0;
};

}  // namespace kit
