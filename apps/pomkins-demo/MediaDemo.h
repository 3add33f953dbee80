#pragma once
// The media half of the kit's demo: a title in the mini font, buttons, a particle burst, a pixel-masked and a
// clipped picture, a canvas the player paints on (a render texture with an erased hole), a text input, and a
// cross-promotion overlay behind the "Promo" button.
#include <memory>

#include "kit/display/Button.h"
#include "kit/display/CrossPromoOverlay.h"
#include "kit/display/Image.h"
#include "kit/display/RenderTexture.h"
#include "kit/display/Sprite.h"
#include "kit/display/TextInput.h"
#include "kit/particles/ParticleSystem.h"
#include "kit/runtime/Runtime.h"

class MediaDemo {
public:
    explicit MediaDemo(kit::Runtime& runtime);
    ~MediaDemo();

private:
    void build();
    void paint(double localX, double localY);
    kit::Runtime& _runtime;
    std::shared_ptr<kit::Sprite> _root;
    std::shared_ptr<kit::Texture> _dot;
    std::shared_ptr<kit::ParticleSystem> _burst;
    std::shared_ptr<kit::RenderTexture> _canvas;
    std::shared_ptr<kit::Image> _brush;
    std::unique_ptr<kit::CrossPromoOverlay> _promo;
};
