/*
 * Keeps stars running on a lightbox by chaining timed runs. show() starts the first run, and the
 * particle system's complete event starts the next until the lightbox is disposed.
 */
#include "story/sprites/raining_coins/FinalLightbox.h"

#include "kit/core/Event.h"

namespace story {

std::shared_ptr<FinalLightbox> FinalLightbox::create(const DisplayTable& images, const DisplayTable& buttons,
                                                     std::shared_ptr<kit::Texture> particleTexture,
                                                     const std::shared_ptr<kit::Juggler>& clock,
                                                     std::shared_ptr<kit::DisplayObject> scoreField) {
    auto lb = std::make_shared<FinalLightbox>(images, buttons, std::move(particleTexture), clock);
    lb->build();
    if (lb->_particles) {
        // The lightbox holds the particles, so a strong pointer in their listener would form a
        // cycle that keeps both alive.
        std::weak_ptr<FinalLightbox> weak = lb;
        lb->_particles->addEventListener(kit::Event::COMPLETE, lb.get(), "FinalLightbox", [weak](kit::Event&) {
            if (auto l = weak.lock(); l && !l->isDisposed()) l->restartStars();
        });
    }
    if (scoreField) {
        // Lent, so the field goes back to the screen, whole, when the lightbox goes.
        lb->lend(scoreField);
        scoreField->setVisible(true);
    }
    return lb;
}

void FinalLightbox::show() {
    LightboxSprite::show();
    restartStars();
}

void FinalLightbox::restartStars() {
    // Without a particle system the lightbox simply opens with no stars.
    if (_particles) _particles->start(STAR_TIME);
}

// Left empty so that a timed burst asked for through this hook cannot disturb the running stream.
void FinalLightbox::emitParticles(double) {}

}  // namespace story
