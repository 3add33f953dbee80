/*
 * Turns an emitter description file and a texture into a particle system; if either is missing it
 * logs the description's name and returns null, so callers must check the result.
 */
#include "story/sprites/StarEmitter.h"

#include "framework/app/Assets.h"
#include "kit/runtime/Log.h"

namespace story {

std::shared_ptr<kit::ParticleSystem> StarEmitter::create(const std::string& description,
                                                         const std::shared_ptr<kit::Texture>& texture) {
    // Tested first, so no file is read without a texture.
    if (!texture) {
        kit::trace("StarEmitter > no texture for ", description);
        return nullptr;
    }
    auto text = framework::Assets::synchronousLoadFile(description);
    if (!text) {
        kit::trace("StarEmitter > emitter description not found: ", description);
        return nullptr;
    }
    return kit::ParticleSystem::create(kit::EmitterDescription::parse(*text, description), texture);
}

}  // namespace story
