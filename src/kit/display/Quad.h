#pragma once
// A rectangle of one colour (or one colour and opacity per corner) with its top-left corner at the origin.
#include <array>
#include <cstdint>
#include <memory>

#include "kit/display/DisplayObject.h"

namespace kit {

class Texture;

class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xffffff);
    static std::shared_ptr<Quad> create(double width, double height, std::uint32_t color = 0xffffff) {
        return std::make_shared<Quad>(width, height, color);
    }

    std::uint32_t color() const { return _colors[0]; }  // 0xRRGGBB of the first corner
    void setColor(std::uint32_t rgb) { _colors.fill(rgb); }
    // Corners 0..3: top left, top right, bottom left, bottom right.
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t rgb);
    double vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, double alpha);

    // The size before scaling (width()/height() give the size in the parent's space).
    double quadWidth() const { return _quadWidth; }
    double quadHeight() const { return _quadHeight; }
    void setQuadSize(double w, double h) { _quadWidth = w; _quadHeight = h; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void render(Painter& painter) override;

protected:
    // The texture drawn over the rectangle (none for a plain quad) with its smoothing.
    virtual const Texture* drawTexture() const { return nullptr; }
    virtual bool drawSmoothing() const { return true; }

private:
    double _quadWidth;
    double _quadHeight;
    std::array<std::uint32_t, 4> _colors;
    std::array<double, 4> _alphas{1, 1, 1, 1};
};

}  // namespace kit
