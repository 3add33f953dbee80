#pragma once
// The asset half of the kit's demo: what the asset pipeline made for the Lite edition, shown and played by the
// kit alone: the sample atlas at the window's density, a text in the sample bitmap font, the sample loop and
// tap sounds, and the nest skeleton cheeping.
#include <filesystem>
#include <memory>

#include "kit/audio/SoundChannel.h"
#include "kit/bones/Armature.h"
#include "kit/bones/BonesFactory.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Runtime.h"

class AssetDemo {
public:
    // folder: the Lite edition's asset folder; nothing is shown (one log line) when it is missing.
    AssetDemo(kit::Runtime& runtime, std::filesystem::path folder);
    ~AssetDemo();

private:
    void build();
    void onSkeletonParsed();
    kit::Runtime& _runtime;
    std::filesystem::path _folder;
    std::shared_ptr<kit::Sprite> _root;
    std::shared_ptr<kit::BonesFactory> _bones;
    std::shared_ptr<kit::Armature> _nest;
    std::shared_ptr<kit::SoundChannel> _loop;
};
