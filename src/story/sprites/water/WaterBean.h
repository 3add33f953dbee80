#pragma once
// A bean lying in its cavity under the ground: it giggles when touched, sings when its cavity fills and
// swells when every cavity is full.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class Juggler;
}

namespace story {

class WaterBean : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int JIGGLE_FRAMES = 10;
    static constexpr double SWELL_SCALE = 1.25;
    static constexpr double SWELL_SECS = 2;

    // Takes "bean_" k, "face_" k, "giggle_" k and "sing_" k (k = index + 1) from the screen's pictures.
    static std::shared_ptr<WaterBean> create(const DisplayTable& images, int index,
                                             std::shared_ptr<kit::Juggler> juggler);
    // Use create(); build() nests the pictures.
    WaterBean(int index, std::shared_ptr<kit::Juggler> juggler);
    void build(const DisplayTable& images);

    const std::shared_ptr<kit::DisplayObject>& bean() const { return _oBean; }
    int id() const { return _index; }

    void enableTouch(bool on);
    // A giggle is ignored while a jiggle runs; singing always starts a fresh jiggle with the sing face.
    void jiggle(bool sing = false);
    void stopJiggle();
    bool jiggling() const { return _nJiggleCounter > 0; }
    void swell();
    void reset();  // scale back to 1, the swelling stopped; a jiggle runs to its end
    void advanceTime(double time) override;
    void dispose() override;

    const std::shared_ptr<kit::Sprite>& inner() const { return _spBean; }
    const std::shared_ptr<kit::DisplayObject>& face() const { return _oFace; }
    const std::shared_ptr<kit::DisplayObject>& giggleFace() const { return _oGiggle; }
    const std::shared_ptr<kit::DisplayObject>& singFace() const { return _oSing; }

private:
    void onTouch(kit::Event& event);
    static void show(const std::shared_ptr<kit::DisplayObject>& picture, bool visible);

    int _index;
    std::shared_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::DisplayObject> _oBean, _oFace, _oGiggle, _oSing;
    std::shared_ptr<kit::Sprite> _spBean;
    int _nJiggleCounter = 0;
    bool _bDisposed = false;
};

}  // namespace story
