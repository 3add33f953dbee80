#pragma once
// The story's last reward overlay: the usual lightbox with the caught score on top of it and a stream of stars
// from the moment it opens for as long as it stays (the usual short shower at the badge reveal is left out).
#include <memory>

#include "story/sprites/LightboxSprite.h"

namespace story {

class FinalLightbox : public LightboxSprite {
public:
    static constexpr double STAR_TIME = 60;

    static std::shared_ptr<FinalLightbox> create(const DisplayTable& images, const DisplayTable& buttons,
                                                 std::shared_ptr<kit::Texture> particleTexture,
                                                 const std::shared_ptr<kit::Juggler>& clock,
                                                 std::shared_ptr<kit::DisplayObject> scoreField = nullptr);
    using LightboxSprite::LightboxSprite;

    void show() override;

protected:
    void emitParticles(double seconds) override;

private:
    void restartStars();
};

}  // namespace story
