#pragma once
// One of the bird's wings with its five feathers. The wing turns about its shoulder: it opens and closes,
// shakes, and flaps while the bird hops or flies. The right wing's feathers lie on the ground and snap back
// into their slots when dropped near them; the left wing keeps its feathers.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/motion/Twanger.h"
#include "framework/utils/RandomList.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/healbird/Feather.h"

namespace story {

class Wing : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int NUM_FEATHERS = 5;
    static inline const std::string OPENED = "onOpened";
    static inline const std::string CLOSED = "onClosed";
    static inline const std::string FEATHER_IN = "onFeatherIn";
    static inline const std::string FEATHER_MISSED = "onFeatherMissed";
    static constexpr double ALLOWED_DIST_LEFT = 55;
    static constexpr double ALLOWED_DIST_RIGHT = 55;
    static constexpr double CLOSED_DEGREES = 65;
    static constexpr double OPEN_TIME = 0.5;
    static constexpr double SNAP_TIME = 0.1;
    static constexpr double RETURN_TIME = 0.2;
    // The hit points of the five slots, in the wing's coordinates.
    static inline const std::array<kit::Point, NUM_FEATHERS> CONNECTION_POINTS = {
        kit::Point{62, -7}, kit::Point{64, 17}, kit::Point{65, 37}, kit::Point{58, 62}, kit::Point{47, 75}};

    Wing(std::string type, const std::shared_ptr<kit::Juggler>& clock);
    // slotOrder is a shuffle of 0..4 shared by both wings; pictureName names the wing picture.
    static std::shared_ptr<Wing> create(const std::string& type, const std::shared_ptr<kit::Juggler>& clock,
                                        const DisplayTable& images, const std::vector<int>& slotOrder,
                                        const std::string& pictureName);

    void open(bool animate = true);
    void close(bool animate = true);
    void shake();
    void fly();
    void stopFlying();
    void reset(kit::DisplayObjectContainer& layer);

    const std::string& type() const { return _type; }
    int feathersIn() const { return _feathersIn; }
    const std::vector<std::shared_ptr<Feather>>& feathers() const { return _feathers; }
    static const std::vector<std::string>& prefixes();
    const std::shared_ptr<kit::DisplayObject>& wingImg() const { return _wingImg; }
    const std::shared_ptr<kit::Sprite>& featherContainer() const { return _featherContainer; }
    bool flying() const;

    void advanceTime(double time) override;
    void dispose() override;

private:
    void build(const DisplayTable& images, const std::vector<int>& slotOrder, const std::string& pictureName);
    void setDepths();
    void onFeatherRelease(int index);
    void onFeatherMoved(int index);
    double allowedDist() const { return _type == "left" ? ALLOWED_DIST_LEFT : ALLOWED_DIST_RIGHT; }

    std::string _type;
    std::weak_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::DisplayObject> _wingImg;
    std::shared_ptr<kit::Sprite> _featherContainer;
    std::vector<std::shared_ptr<Feather>> _feathers;
    std::shared_ptr<framework::Twanger> _twanger;
    framework::RandomList<std::string> _featherSfx;
    int _feathersIn = 0;
    bool _firstOpen = true;
    double _counter = 0;
    double _speed = 1;
    double _maxRotation = 0;
};

}  // namespace story
