#pragma once
// One treat of the feed-cat game: a picture with its shadow, tilted at random, waiting hidden at its spot.
// Shown, it can be dragged; it sends "onPress" when a touch begins on it and "onRelease" (with the finger's
// stage point) when that touch ends, keeping that end to itself. It slides home after a miss.
#include <memory>

#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"

namespace story {

class CatTreat : public kit::Sprite {
public:
    static constexpr double SLIDE_TIME = 0.2;  // for a slide across the whole stage width

    // The treat picture and its shadow keep the places given to them; screenW is the stage width.
    CatTreat(std::shared_ptr<kit::DisplayObject> img, std::shared_ptr<kit::DisplayObject> shadow,
             const std::shared_ptr<kit::Juggler>& clock, int id, int screenW);
    static std::shared_ptr<CatTreat> create(std::shared_ptr<kit::DisplayObject> img, std::shared_ptr<kit::DisplayObject> shadow,
                                            const std::shared_ptr<kit::Juggler>& clock, int id, int screenW) {
        return std::make_shared<CatTreat>(std::move(img), std::move(shadow), clock, id, screenW);
    }

    int id() const { return _id; }
    const std::shared_ptr<kit::DisplayObject>& img() const { return _img; }
    kit::Point startPt() const { return _ptStart; }
    bool touched() const { return _bTouched; }

    void setStartPt();
    void show(bool on);
    void setEaten();
    void reset();
    // Slides home in (distance / stage width) x 0.2 s, easing out; it stays shown meanwhile.
    std::shared_ptr<kit::Tween> restore();
    void enableTouch(bool on);
    void dispose() override;

    bool isEaten = false;

private:
    void onTouch(kit::Event& event);

    std::shared_ptr<kit::DisplayObject> _img;
    bool _bTouched = false;
    kit::Point _ptStart;
    kit::Point _ptDrop;
    int _screenW;
    int _id;
    std::weak_ptr<kit::Juggler> _juggler;
};

}  // namespace story
