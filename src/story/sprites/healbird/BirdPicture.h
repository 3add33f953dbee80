#pragma once
// Looks up one of the bird's pictures in the screen's item table; a missing one is logged and replaced by an
// empty picture, so the bird still assembles and plays with what is there.
#include <memory>
#include <string>

#include "framework/sprites/ClickImg.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/DisplayTable.h"

namespace story {

inline std::shared_ptr<kit::DisplayObject> birdPicture(const DisplayTable& images, const std::string& id,
                                                       const char* owner) {
    if (auto item = findItem(images, id)) return item;
    kit::trace(owner, " > missing picture: ", id);
    auto stand = framework::ClickImg::create(kit::Texture::empty());
    stand->setName(id);
    return stand;
}

}  // namespace story
