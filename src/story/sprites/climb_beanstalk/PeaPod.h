#pragma once
// The pea-pod shortcut: a tappable pod the climber slides down; it opens halfway down the slide and refills
// (plays back closed) two seconds after it has opened.
#include <memory>

#include "framework/motion/Twanger.h"
#include "framework/sprites/Animation.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"

namespace story {

class Leaf;

class PeaPod : public kit::Sprite, public kit::IAnimatable {
public:
    // The pod takes the animation's place, at the bottom of the animation's parent.
    static std::shared_ptr<PeaPod> create(std::shared_ptr<framework::Animation> anim,
                                          std::shared_ptr<kit::DisplayObject> item, std::shared_ptr<Leaf> leaf,
                                          const std::shared_ptr<kit::Juggler>& juggler);

    const std::shared_ptr<kit::DisplayObject>& collectible() const { return _collectible; }
    const std::shared_ptr<Leaf>& leaf() const { return _leaf; }
    const std::shared_ptr<framework::Animation>& img() const { return _img; }
    const std::shared_ptr<kit::Quad>& hitArea() const { return _hitQ; }

    void play();
    void twang();
    void enableTouch(bool on);
    void advanceTime(double time) override;
    void dispose() override;

private:
    void build(std::shared_ptr<framework::Animation> anim, std::shared_ptr<kit::DisplayObject> item,
               std::shared_ptr<Leaf> leaf, const std::shared_ptr<kit::Juggler>& juggler);
    void onTouch(kit::Event& event);
    void onAnimDone();

    std::shared_ptr<framework::Animation> _img;
    std::shared_ptr<kit::Quad> _hitQ;
    std::shared_ptr<kit::DisplayObject> _collectible;
    std::shared_ptr<Leaf> _leaf;
    std::shared_ptr<framework::Twanger> _twanger;
    std::weak_ptr<kit::Juggler> _juggler;
    int _nTimeout = 0;
    int _nPause = 0;
};

}  // namespace story
