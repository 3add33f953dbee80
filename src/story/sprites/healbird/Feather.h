#pragma once
// One feather of a wing. The right wing's feathers fall to the ground and are dragged back: their picture's
// presses and releases are passed on with the feather's slot, and its moves report their end ("onFirstDrop"
// for the first fall, "onAnimDone" afterwards). A feather takes touches only once it has landed from its fall.
#include <memory>
#include <string>

#include "kit/core/EventDispatcher.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"
#include "kit/geom/Point.h"

namespace story {

class Feather : public kit::EventDispatcher {
public:
    static inline const std::string FIRST_DROP = "onFirstDrop";

    Feather(int index, const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<kit::DisplayObject> picture,
            bool drag = false);
    static std::shared_ptr<Feather> create(int index, const std::shared_ptr<kit::Juggler>& clock,
                                           std::shared_ptr<kit::DisplayObject> picture, bool drag = false);

    std::shared_ptr<kit::DisplayObject> image;
    kit::Point startPoint;    // where it rests after its first fall
    kit::Point connectPoint;  // where it sits on the wing, in the wing's coordinates

    // Any move under way stops first, so only the newest move ends.
    void moveTo(const kit::Point& point, double seconds);
    void reset(kit::DisplayObjectContainer& layer);

    int index() const { return _index; }
    bool draggable() const { return _draggable; }
    bool inPlace() const { return _inPlace; }
    void setInPlace(bool inPlace);
    bool firstDrop() const { return _firstDrop; }
    void dispose();

private:
    void listen();
    void onPicturePress(kit::Event& event);
    void onPictureRelease(kit::Event& event);
    void onMoveDone();
    void stopMoves();

    std::weak_ptr<kit::Juggler> _clock;
    int _index;
    bool _draggable;
    bool _firstDrop = true;
    bool _inPlace = false;
    bool _pressed = false;  // a press this feather passed on, waiting for its release
};

}  // namespace story
