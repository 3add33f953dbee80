#pragma once
// The full-screen reward shown when a game's goal is reached: a pale sky with clouds, slowly turning rays, a
// badge whose outline fades to reveal the filled picture, the six mascots hopping in turn, a shower of stars
// and the home, replay and next buttons. Its pictures and buttons are lent by the screen (detached again,
// never released); everything of it runs on the main clock while the screen underneath is paused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "kit/core/IAnimatable.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/particles/ParticleSystem.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/character/Pomkin.h"

namespace kit {
class Juggler;
class Texture;
}  // namespace kit

namespace story {

class LightboxSprite : public kit::Sprite, public kit::IAnimatable {
public:
    // Sent on the lightbox just before it releases itself at the end of its fade-out (data: none); the
    // screen forgets it then, if it still holds this one.
    static inline const std::string RELEASED = "lightboxReleased";

    // clock: the main animation clock. Built invisible; the emitter idles on the clock from now on.
    static std::shared_ptr<LightboxSprite> create(const DisplayTable& images, const DisplayTable& buttons,
                                                  std::shared_ptr<kit::Texture> particleTexture,
                                                  const std::shared_ptr<kit::Juggler>& clock);
    // Use create(): the layers are built in build().
    LightboxSprite(const DisplayTable& images, const DisplayTable& buttons,
                   std::shared_ptr<kit::Texture> particleTexture, const std::shared_ptr<kit::Juggler>& clock);

    // Fades in, joins the clock and makes one mascot hop. A subclass's show (a final lightbox) runs in its
    // place and calls this one.
    virtual void show();
    // Takes a display object of the screen's on top of the lightbox for its lifetime and gives it back,
    // detached and not disposed, when the lightbox goes (a score field must outlive the lightbox).
    void lend(const std::shared_ptr<kit::DisplayObject>& item);
    // Stops its tweens, its turning and the emission, fades to 0 over 1 s, then gives the buttons back and
    // releases itself.
    void fadeOut();
    void advanceTime(double seconds) override;
    void dispose() override;
    // The next mascot of the shuffled cycle hops.
    void jiggle();

    const std::shared_ptr<kit::Sprite>& rays() const { return _spRays; }
    const std::vector<std::shared_ptr<Pomkin>>& pomkins() const { return _pomkins; }
    const std::optional<double>& jiggleCounter() const { return _jiggleCounter; }
    const std::shared_ptr<kit::ParticleSystem>& particles() const { return _particles; }
    bool onClock() const;

protected:
    virtual void build();
    virtual void createQuad();
    virtual void createRays();
    virtual void initRay(const std::shared_ptr<kit::DisplayObject>& ray, double rotation);
    virtual void createParticleSystem();
    // Lends one description item to the lightbox (visible); a missing one is skipped.
    virtual std::shared_ptr<kit::DisplayObject> addItem(const DisplayTable& table, const std::string& id);
    virtual void createPomkins();
    virtual std::shared_ptr<Pomkin> createPomkin(const std::string& prefix, double dx, double dy, double rotation);
    virtual void emitParticles(double seconds);
    virtual void onRaysShown() {}
    virtual void fadeIn();
    virtual void onFadedIn();
    virtual void showLight();
    virtual void stopTweens();
    virtual void onFadedOut();
    virtual void removeBtns();
    virtual void disposeParticles();
    virtual void disposePomkins();
    std::shared_ptr<kit::Juggler> juggler() const { return _juggler.lock(); }
    std::shared_ptr<LightboxSprite> self() { return std::static_pointer_cast<LightboxSprite>(sharedFromThis()); }

    int screenW = 0;
    int screenH = 0;
    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::Quad> _bg;
    std::shared_ptr<kit::Sprite> _spRays;
    std::shared_ptr<kit::ParticleSystem> _particles;  // the star shower (none without its texture)
    framework::RandomList<std::shared_ptr<Pomkin>> _rPomkins;
    std::optional<double> _jiggleCounter;  // unset until the light step
    double _jiggleDelay = 0.3;
    double _particleDuration = 6;

private:
    void leaveClock();

    DisplayTable _images;
    DisplayTable _buttons;
    std::shared_ptr<kit::Texture> _particleTexture;
    std::shared_ptr<kit::DisplayObject> _descriptionRay;
    std::vector<std::shared_ptr<Pomkin>> _pomkins;
    std::vector<std::shared_ptr<kit::DisplayObject>> _lent;
    std::vector<std::shared_ptr<kit::DisplayObject>> _lentButtons;
};

}  // namespace story
