#pragma once
// Pictures of a given size and place for the coin-sack game's sprite tests.
#include <memory>
#include <string>

#include "framework/sprites/ClickImg.h"
#include "kit/textures/Texture.h"

namespace steal_coins_test {

inline std::shared_ptr<framework::ClickImg> picture(const std::string& id, double x, double y, double w, double h) {
    auto img = framework::ClickImg::create(kit::Texture::empty(w, h));
    img->setName(id);
    img->setPosition(x, y);
    return img;
}

}  // namespace steal_coins_test
