#pragma once
// What a piece of the display tree drew, recorded by the painter instead of drawn: its batches of triangles
// and the textures they read (with their content versions). Two equal recordings draw the same pixels, so a
// picture cached from the first can stand for the second; a recording can also be drawn (replayed).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

class TextureRoot;

struct PaintRecording {
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool smoothing = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Source {
        std::weak_ptr<TextureRoot> root;
        std::uint64_t version = 0;
    };

    std::vector<Batch> batches;
    std::vector<Source> sources;
    // False when something drew that cannot be recorded (it drew nothing here): draw the tree itself instead.
    bool replayable = true;

    void clear() {
        batches.clear();
        sources.clear();
        replayable = true;
    }
    // Same batches from the same textures at the same versions (a texture freed since is never the same).
    bool sameAs(const PaintRecording& other) const;
};

}  // namespace kit
