/*
 * Draws a box of the quad's own size as four corners, with bounds and touches measured against
 * that same box. render() takes its geometry from the texture when a subclass supplies one through
 * drawTexture(), else from the plain size, and then passes the corner colours and opacities along
 * with either.
 */
#include "kit/display/Quad.h"

#include <algorithm>

#include "kit/render/Painter.h"

namespace kit {

Quad::Quad(double width, double height, std::uint32_t color) : _quadWidth(width), _quadHeight(height) {
    _colors.fill(color);
}

std::uint32_t Quad::vertexColor(int corner) const {
    // Out-of-range corners read as corner 0, while the setters ignore them.
    return corner >= 0 && corner < 4 ? _colors[static_cast<size_t>(corner)] : _colors[0];
}

void Quad::setVertexColor(int corner, std::uint32_t rgb) {
    if (corner >= 0 && corner < 4) _colors[static_cast<size_t>(corner)] = rgb;
}

double Quad::vertexAlpha(int corner) const {
    return corner >= 0 && corner < 4 ? _alphas[static_cast<size_t>(corner)] : _alphas[0];
}

void Quad::setVertexAlpha(int corner, double alpha) {
    if (corner >= 0 && corner < 4) _alphas[static_cast<size_t>(corner)] = std::clamp(alpha, 0.0, 1.0);
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    return boxBounds(targetSpace, _quadWidth, _quadHeight);
}

DisplayObject* Quad::hitTest(const Point& p) { return hitBox(p, _quadWidth, _quadHeight); }

void Quad::render(Painter& painter) {
    QuadVertices q;
    const Texture* texture = drawTexture();
    if (texture) {
        if (!Painter::layoutTexturedQuad(*texture, _quadWidth, _quadHeight, q)) return;
    } else {
        // Corner order matches _colors and _alphas: top left, top right, bottom left, bottom
        // right.
        q.x = {0, _quadWidth, 0, _quadWidth};
        q.y = {0, 0, _quadHeight, _quadHeight};
    }
    q.color = _colors;
    q.alpha = _alphas;
    painter.drawQuad(q, texture, drawSmoothing());
}

}  // namespace kit
