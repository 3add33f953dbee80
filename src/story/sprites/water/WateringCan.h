#pragma once
// The watering can the child drags over the grass: tilted toward the middle of the scene while held, with
// its shadow on the ground and a glug when it is swung sideways.
#include <memory>
#include <string>

#include "framework/utils/ItemList.h"
#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "story/sprites/DisplayTable.h"

namespace story {

class WateringCan : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double CAN_R = 0.436;  // the pouring tilt, radians
    static constexpr double SLOSH_THRESHOLD = 15;
    static constexpr double SPOUT_OFFSET_Y = 11;

    // Takes "watering_can" and "can_shadow" from the screen's pictures.
    static std::shared_ptr<WateringCan> create(const DisplayTable& images);
    WateringCan();  // use create(); build() sets the can up
    void build(const DisplayTable& images);

    int flip() const { return _nFlip; }
    double spoutX() const { return x() + 40 * _nFlip; }
    double spoutOffsetY() const { return SPOUT_OFFSET_Y; }
    double splashX() const { return x() + 92 * _nFlip; }
    bool held() const { return _bHeld; }

    void enableDrag(bool on);
    // Keeps the can inside the part of its parent the stage shows: left, top and right edges in the
    // parent's units (a quarter of the can may pass the sides, as on the full stage).
    void keepWithin(double left, double top, double right);
    // Upright, back at its resting height where it is; a touch still down no longer moves it.
    void dropCan();
    void advanceTime(double time) override;  // counts the slosh pause down
    void dispose() override;

    double restY() const { return _nMaxCanY; }
    int sloshCounter() const { return _nSloshCounter; }
    const std::shared_ptr<kit::DisplayObject>& can() const { return _can; }
    const std::shared_ptr<kit::DisplayObject>& shadow() const { return _shadow; }

private:
    void onTouch(kit::Event& event);
    void dragTo(double fx, double fy);
    void setFlip(int flip);
    void slosh(double dx);
    void updateShadow();

    std::shared_ptr<kit::DisplayObject> _can, _shadow;
    double _nPivotX = 0, _nPivotY = 0;
    double _nMinCanX = 0, _nMaxCanX = 0, _nMinCanY = 0, _nMaxCanY = 0;
    int _nFlip = 1;
    double _nScreenMidX = 0;
    double _nShadowX = 0, _nShadowY = 0, _shadowH = 0;
    kit::Point _ptTouch;
    int _nSloshCounter = 0;
    int _nSloshTimeout = 50;
    framework::ItemList<std::string> _sloshes;
    bool _bHeld = false;
    bool _bDisposed = false;
};

}  // namespace story
