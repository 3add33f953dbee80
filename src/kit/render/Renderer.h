#pragma once
// Owns the SDL renderer that draws a window. Textures keep a weak reference, so a texture that outlives the
// renderer (which frees every texture it made) does not free its SDL texture twice.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/textures/TextureRegistry.h"

namespace kit {

class Renderer {
public:
    // nullptr (with a log line naming the SDL error) when no renderer can be made for the window.
    static std::shared_ptr<Renderer> create(SDL_Window* window);
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return _renderer; }
    const std::string& name() const { return _name; }
    // The size of the drawing surface in pixels.
    void outputSize(int& w, int& h) const;
    // Whether SDL_ComposeCustomBlendMode modes work here (they do on GL, not on the software renderer).
    bool supportsCustomBlends() const { return _customBlends; }
    // Every texture made here (TextureFactory adds them), to make them again after a lost device.
    TextureRegistry& textureRegistry() { return _textures; }
    // Goes up each time the contents of render targets were lost (a target or device reset): layers cached
    // in render targets compare it with the value they were drawn at.
    std::uint64_t targetsGeneration() const { return _targetsGeneration; }
    void noteTargetsLost() { ++_targetsGeneration; }

private:
    SDL_Renderer* _renderer;
    std::string _name;
    bool _customBlends = false;
    TextureRegistry _textures;
    std::uint64_t _targetsGeneration = 0;
};

}  // namespace kit
