#pragma once
// The skeletal-animation factory of a screen: the kit's factory, carrying the description item it parses the
// file of, so that whoever hears its completion knows which item the armature belongs to.
#include <memory>
#include <optional>

#include "kit/bones/BonesFactory.h"

namespace framework {

class SkeletonData;

class BonesFactory : public kit::BonesFactory {
public:
    explicit BonesFactory(std::shared_ptr<const SkeletonData> bonesData,
                          std::optional<kit::TextureFactory> textures = std::nullopt);
    static std::shared_ptr<BonesFactory> create(std::shared_ptr<const SkeletonData> bonesData,
                                                std::optional<kit::TextureFactory> textures = std::nullopt) {
        return std::make_shared<BonesFactory>(std::move(bonesData), std::move(textures));
    }

    const std::shared_ptr<const SkeletonData>& bonesData() const { return _bonesData; }

private:
    std::shared_ptr<const SkeletonData> _bonesData;
};

}  // namespace framework
