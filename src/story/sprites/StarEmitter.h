#pragma once
// Makes the shell's star emitters from their descriptions in the asset folder: the screens' short bursts and
// the lightbox's shower, both drawn with a "star" texture the caller gives.
#include <memory>
#include <string>

#include "kit/particles/ParticleSystem.h"

namespace kit {
class Texture;
}

namespace story {

class StarEmitter {
public:
    static inline const std::string BURST = "particles/star_burst.pex";
    static inline const std::string SHOWER = "particles/lightbox_stars.pex";

    // The emitter of that description, not emitting; none (logged) when the texture or the description is
    // missing.
    static std::shared_ptr<kit::ParticleSystem> create(const std::string& description,
                                                       const std::shared_ptr<kit::Texture>& texture);
};

}  // namespace story
