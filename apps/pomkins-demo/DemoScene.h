#pragma once
// The kit's demo scene: quads and atlas images with nested rotation, pivots, alpha and tint, a tween, and an
// image the player can drag.
#include <memory>

#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureAtlas.h"

class DemoScene {
public:
    explicit DemoScene(kit::Runtime& runtime);
    ~DemoScene();

private:
    void build();
    kit::Runtime& _runtime;
    std::shared_ptr<kit::TextureAtlas> _atlas;
    std::shared_ptr<kit::Sprite> _root;
    std::shared_ptr<kit::Sprite> _sun;
    std::shared_ptr<kit::Sprite> _planet;
    std::shared_ptr<kit::Image> _dragged;
};
