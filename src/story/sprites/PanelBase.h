#pragma once
// A modal panel over a dimmed screen: a black dimmer that takes every touch fades in while the panel group
// bounces out from the stage centre; on hide both shrink away and the panel leaves its parent. The items in
// the group are the screen's description items, lent: the panel re-arranges them but never releases them.
#include <memory>
#include <vector>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class Juggler;
}

namespace story {

class PanelBase : public kit::Sprite {
public:
    // clock: the owning screen's clock, which runs the panel's tweens (they stand still while it is paused).
    PanelBase(const DisplayTable& images, const DisplayTable& buttons, const std::shared_ptr<kit::Juggler>& clock);

    // Restarts from the small scale; the caller puts the panel on top of the screen.
    void show();
    // Only while the group is larger than the small scale; at the end the panel leaves its parent.
    void hide();
    // Drops the panel's tweens, gives the lent items back (detached), then disposes the container.
    void dispose() override;

    const std::shared_ptr<kit::Quad>& dimmer() const { return _bg; }
    const std::shared_ptr<kit::Sprite>& group() const { return _panel; }

protected:
    // Moves item into the group, visible, its position less (x, y); derived panels pass the stage centre. A missing
    // item is skipped.
    std::shared_ptr<kit::DisplayObject> addItem(const std::shared_ptr<kit::DisplayObject>& item, double x, double y);
    void fadeBgTo(double alpha);
    void bounceIn();
    void scaleOut();
    virtual void onPanelOut();

    DisplayTable _images;
    DisplayTable _buttons;
    std::shared_ptr<kit::Quad> _bg;
    std::shared_ptr<kit::Sprite> _panel;
    std::weak_ptr<kit::Juggler> _juggler;
    int _screenW = 0;
    int _screenH = 0;
    double _bgAlpha = 0.6;
    double _time = 0.25;
    double _minScale = 0.1;

private:
    void stopTweens();
    std::vector<std::shared_ptr<kit::DisplayObject>> _lent;
};

}  // namespace story
