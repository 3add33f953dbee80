#pragma once
// A tappable beanstalk leaf: its stem, leaf picture, flower and item gathered where the screen placed them,
// the point the climber lands on, and a wobble that rides the climber along.
#include <memory>
#include <string>

#include "framework/motion/Twanger.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"

namespace story {

class Leaf : public kit::Sprite {
public:
    using Picture = std::shared_ptr<kit::DisplayObject>;

    // The stem must sit in the image layer; flower and item may be null.
    static std::shared_ptr<Leaf> create(Picture stem, Picture leaf, Picture flower, Picture item,
                                        const std::shared_ptr<kit::Juggler>& juggler);

    bool isFinal = false;
    std::string id;

    double hitX() const { return _hitX; }
    double hitY() const { return _hitY; }
    bool hasCollectible() const { return _collectible && _collectible->visible(); }
    std::shared_ptr<kit::Texture> collectible() const;  // null unless hasCollectible

    void twang(bool dontHide = false);
    void reset();
    // Off keeps the touchable flag, so the leaf still swallows taps but reports none.
    void enableTouch(bool on);
    void dispose() override;

private:
    void build(Picture stem, Picture leaf, Picture flower, Picture item, const std::shared_ptr<kit::Juggler>& juggler);
    void onTouch(kit::Event& event);

    std::weak_ptr<kit::Juggler> _juggler;
    Picture _collectible;
    std::shared_ptr<framework::Twanger> _twanger;
    double _hitX = 0, _hitY = 0;
};

}  // namespace story
