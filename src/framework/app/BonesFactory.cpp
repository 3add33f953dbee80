/*
 * Passes the textures on to the kit's factory and keeps shared ownership of the description item.
 */
#include "framework/app/BonesFactory.h"

#include "framework/screendata/SkeletonData.h"

namespace framework {

BonesFactory::BonesFactory(std::shared_ptr<const SkeletonData> bonesData, std::optional<kit::TextureFactory> textures)
    : kit::BonesFactory(std::move(textures)), _bonesData(std::move(bonesData)) {}

}  // namespace framework
