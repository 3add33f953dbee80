#pragma once
// One of the six coloured mascots, put together from eight part pictures of the screen's description: it
// blinks by itself, looks ahead or up, smiles or opens its mouth, and jiggles (two quick tilting hops).
// A subclass (a walking or a parading mascot) makes itself the same way: a static create() that makes the
// object with std::make_shared, then calls the protected build(pictures), which the subclass may override
// (calling Pomkin::build first) to add its own parts once the object is owned.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class Juggler;
}

namespace story {

class Pomkin : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int LOOK_AHEAD = 1;
    static constexpr int LOOK_UP = 2;
    enum BlinkState { OPEN = 0, CLOSING = 1, SHUT = 2, OPENING = 3 };

    // pictures: the screen's built pictures by id; the parts prefix + "_body" ... "_mouth_o" are borrowed from
    // it (a missing one is skipped). The mascot registers itself and its tweens on clock.
    static std::shared_ptr<Pomkin> create(const DisplayTable& pictures, const std::string& prefix,
                                          const std::shared_ptr<kit::Juggler>& clock, double scale = 1);
    // Use create(): the parts and the clock are taken in build().
    Pomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock, double scale);

    // 1 looks ahead, 2 looks up; any other value keeps the gaze. Shows the pictures of the current blink state.
    void setLook(int look);
    void openMouth();
    void closeMouth();
    void jiggle();           // two hops, 1 s in all, then onHopComplete()
    void stop();             // off the clock: blinking stands still; tweens already on the clock go on
    void start() { startBlinkCycle(); }
    void startBlinkCycle();  // back on the clock (when off it) with a fresh blink pause
    void advanceTime(double seconds) override;
    // Leaves the clock with every tween of the mascot, gives the borrowed pictures back (detached, not
    // disposed: the screen owns them and may lend them again), then disposes the container.
    void dispose() override;

    const std::string& prefix() const { return _prefix; }
    int gaze() const { return _gaze; }
    int blinkState() const { return _blinkState; }
    double blinkTime() const { return _blinkTime; }
    bool onClock() const;

protected:
    // The construction steps: the parts, the pivot at the middle of the displayed size, the blink cycle.
    virtual void build(const DisplayTable& pictures);
    // Takes the picture of that id from the table into the mascot with the given visibility.
    std::shared_ptr<kit::DisplayObject> add(const std::string& id, const DisplayTable& pictures, bool shown);
    void hop(int direction);
    virtual void onHopComplete() {}
    void setBlinkPause();
    void doBlink();
    void advanceBlink();
    std::shared_ptr<kit::Juggler> clock() const { return _clock.lock(); }
    std::shared_ptr<Pomkin> self() { return std::static_pointer_cast<Pomkin>(sharedFromThis()); }

private:
    void showEyes(const std::shared_ptr<kit::DisplayObject>& ahead, const std::shared_ptr<kit::DisplayObject>& up);

    std::string _prefix;
    std::weak_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::DisplayObject> _eyesOpen, _eyesMid, _eyesClosed, _eyesUp, _eyesMidUp, _mouthSmile, _mouthO;
    double _blinkTime = 0;
    int _blinkState = OPEN;
    int _gaze = LOOK_AHEAD;
};

}  // namespace story
