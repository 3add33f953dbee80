#pragma once
// The endless chain of the gate game: a chain picture and a copy of it one period apart, shown through a
// clipped strip, slide with the chain position (0 at rest, growing as the chain is pulled down). It tells its
// owner of every change of position ("onUpdatePosition") and of coming back to 0 ("onChainStart").
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"

namespace framework {
class RegionSprite;
}

namespace story {

class ChainLoop : public kit::Sprite, public kit::IAnimatable {
public:
    static inline const std::string UPDATE_POSITION = "onUpdatePosition";
    static inline const std::string CHAIN_START = "onChainStart";
    static constexpr double LINK_OVERLAP = 10;  // by how much the two pictures overlap
    static constexpr double MAX_SLIDE = 20;     // the most the picture slides in a frame
    static constexpr double MASK_OFFSET = -5;   // the strip's top left, from the chain's origin

    // The picture is the chain strip (tiling vertically with period height - 10), the region gives the strip's
    // width and height, the cover lies over the top of the strip. Call init() once the object is shared.
    ChainLoop(std::shared_ptr<kit::DisplayObject> picture, std::shared_ptr<framework::RegionSprite> region,
              std::shared_ptr<kit::DisplayObject> cover, std::shared_ptr<kit::Juggler> clock);

    double yPos() const { return _currY; }
    // Cut down to hundredths; 0 or less lands the chain at 0. Announces the update afterwards.
    virtual void setYPos(double value);

    void advanceTime(double seconds) override;
    void dispose() override;

    double period() const { return _imgHeight - LINK_OVERLAP; }
    const std::shared_ptr<kit::DisplayObject>& picture() const { return _image; }
    const std::shared_ptr<kit::DisplayObject>& otherPicture() const { return _otherImage; }
    const std::shared_ptr<kit::MaskedContainer>& strip() const { return _pxMask; }
    const std::shared_ptr<kit::Quad>& clip() const { return _clip; }

    // Hundredths, cut towards minus infinity; a value already on a hundredth stays itself.
    static double cutToHundredths(double value);

protected:
    virtual void init();
    // The landing: announces "onChainStart".
    virtual void chainStart();
    void send(const std::string& type) { dispatchEventWith(type); }
    std::shared_ptr<kit::Juggler> clock() const { return _juggler.lock(); }

    double _currY = 0;
    double _prevY = 0;

private:
    void slidePicture();

    std::shared_ptr<kit::DisplayObject> _image;
    std::shared_ptr<kit::DisplayObject> _otherImage;
    std::shared_ptr<kit::DisplayObject> _cover;
    std::shared_ptr<framework::RegionSprite> _region;
    std::shared_ptr<kit::MaskedContainer> _pxMask;
    std::shared_ptr<kit::Quad> _clip;
    std::weak_ptr<kit::Juggler> _juggler;
    double _imgHeight = 0;
};

}  // namespace story
