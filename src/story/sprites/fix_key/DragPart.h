#pragma once
// One piece of the broken key: its picture with its shadow under it, dragged by a finger, and an invisible
// target in the image layer that marks where it belongs. It reports presses and releases; the screen judges
// the drop and tells it to snap in or to slide back to where it started.
#include <memory>
#include <string>

#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "story/sprites/DisplayTable.h"

namespace story {

class DragPart : public kit::Sprite {
public:
    static constexpr double RETURN_TIME = 0.25;  // seconds to slide back across the whole stage width

    // The ids of the pictures of part index (0 to 5): "part_", "shadow_" and "target_" with index + 1.
    static std::string partId(int index) { return "part_" + std::to_string(index + 1); }
    static std::string shadowId(int index) { return "shadow_" + std::to_string(index + 1); }
    static std::string targetId(int index) { return "target_" + std::to_string(index + 1); }

    // Takes its pictures from the table (a missing one is logged and stood in for by an empty sprite).
    static std::shared_ptr<DragPart> create(int index, const DisplayTable& images,
                                            const std::shared_ptr<kit::Juggler>& clock);
    DragPart(int index, const std::shared_ptr<kit::Juggler>& clock);

    void enableTouch(bool on = true);
    // Within its own full size (shadow offset included) of its target on both axes.
    bool isHit() const;
    bool isComplete() const { return _complete; }
    // On its target, shadow hidden; a slide back under way is dropped.
    void snap();
    // A straight slide back to the start, taking distance / stage width x RETURN_TIME.
    void restore();
    // The time restore takes from the present position.
    double restoreTime() const;
    void hide();
    void reset();
    void dispose() override;

    int index() const { return _index; }
    const std::shared_ptr<kit::DisplayObject>& part() const { return _part; }
    const std::shared_ptr<kit::DisplayObject>& shadow() const { return _shadow; }
    const std::shared_ptr<kit::DisplayObject>& target() const { return _target; }
    const kit::Point& startPoint() const { return _startPoint; }

private:
    void init(const DisplayTable& images);
    void addImg(const std::shared_ptr<kit::DisplayObject>& picture);
    void onTouch(kit::Event& event);

    bool _complete = false;
    std::shared_ptr<kit::DisplayObject> _part, _shadow, _target;
    int _index;
    std::weak_ptr<kit::Juggler> _juggler;
    double _shadowDistance = 0;
    double _screenW = 0;
    kit::Point _startPoint;
};

}  // namespace story
