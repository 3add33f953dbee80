#pragma once
// A bean the child drags onto its hollow; it shakes and giggles when pressed or hinted, snaps into its hollow
// and flies home when dropped elsewhere. The hollow (target) stays in the screen's image layer.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"

namespace story {

class DragBean : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int SHAKE_FRAMES = 10;
    static constexpr double PLACED_SCALE = 0.9;
    static constexpr double FLIGHT_TIME = 0.25;  // seconds to fly home across the whole stage

    // The pictures become the bean's children (the target excepted); the bean stays hidden until startPosition.
    DragBean(std::shared_ptr<kit::DisplayObject> bean, std::shared_ptr<kit::DisplayObject> shadow,
             std::shared_ptr<kit::DisplayObject> target, std::shared_ptr<kit::DisplayObject> face,
             std::shared_ptr<kit::DisplayObject> giggle);
    static std::shared_ptr<DragBean> create(std::shared_ptr<kit::DisplayObject> bean,
                                            std::shared_ptr<kit::DisplayObject> shadow,
                                            std::shared_ptr<kit::DisplayObject> target,
                                            std::shared_ptr<kit::DisplayObject> face,
                                            std::shared_ptr<kit::DisplayObject> giggle);

    int index = 0;  // 1 to 5

    // The clock the bean shakes and flies on (held weakly: the clock holds the bean while it shakes).
    void setJuggler(const std::shared_ptr<kit::Juggler>& juggler) { _juggler = juggler; }
    void setStageWidth(double w) { _stageW = w; }

    void startPosition(double x, double y, double scale, double tilt);
    void targetPosition(double x, double y);
    void enableTouch(bool on);

    bool isHit() const;                       // its own target is under it
    bool checkHit(const DragBean& other) const;  // the other bean lies on this bean's target
    bool isComplete() const { return _bPlaced; }
    void snap();
    void restore();
    void jiggle();
    void stopJiggle();
    void reset();

    double snapDistance() const { return _nSnapDist; }
    double startX() const { return _startX; }
    double startY() const { return _startY; }
    bool isShaking() const { return _bShaking; }
    const std::shared_ptr<kit::DisplayObject>& target() const { return _target; }
    const std::shared_ptr<kit::Sprite>& inner() const { return _inner; }
    const std::shared_ptr<kit::DisplayObject>& shadow() const { return _shadow; }

    void advanceTime(double time) override;
    void dispose() override;

private:
    void build();
    void onTouch(kit::Event& event);
    double distanceToTarget(double px, double py) const;

    std::shared_ptr<kit::DisplayObject> _bean, _shadow, _target, _face, _giggle;
    std::shared_ptr<kit::Sprite> _inner;
    std::weak_ptr<kit::Juggler> _juggler;
    double _startX = 0, _startY = 0;
    bool _bPlaced = false;
    double _nSnapDist = 0;
    int _nShake = 0;
    bool _bShaking = false;
    double _stageW = 0;
};

}  // namespace story
