/*
 * Decides whether two recordings would draw the same, comparing the identity and version of their
 * textures first and the geometry after.
 */
#include "kit/render/PaintRecording.h"

#include <algorithm>

#include "kit/textures/TextureRoot.h"

namespace kit {

namespace {
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// Compares owners, not addresses, so a new root at a freed one's address does not pass for it. An
// expired root equals nothing, itself included.
bool sameRoot(const std::weak_ptr<TextureRoot>& a, const std::weak_ptr<TextureRoot>& b) {
    return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}
}  // namespace

bool PaintRecording::sameAs(const PaintRecording& other) const {
    if (batches.size() != other.batches.size() || sources.size() != other.sources.size()) return false;
    for (size_t i = 0; i < sources.size(); ++i)
        if (sources[i].version != other.sources[i].version || !sameRoot(sources[i].root, other.sources[i].root))
            return false;
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& a = batches[i];
        const Batch& b = other.batches[i];
        // The vertex counts must be compared before std::equal, which reads as many vertices from
        // b as a has.
        if (a.texture != b.texture || a.blend != b.blend || a.smoothing != b.smoothing ||
            a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
            !std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), sameVertex))
            return false;
    }
    return true;
}

}  // namespace kit
