/*
 * Assembles a mascot from borrowed pictures and animates it by showing and hiding them. The clock
 * calls advanceTime(), which counts down to a blink and then moves it on one stage per step; _gaze
 * picks the ahead or the up picture, so setLook() also works in mid-blink. Hops are tweens on the
 * same clock. The clock is held weakly, so it is locked for each use and may turn out to be gone.
 */
#include "story/sprites/character/Pomkin.h"

#include "framework/utils/Randomise.h"
#include "kit/core/Juggler.h"
#include "kit/core/Transitions.h"

namespace story {

namespace {
void setShown(const std::shared_ptr<kit::DisplayObject>& picture, bool shown) {
    if (picture) picture->setVisible(shown);
}
constexpr double HOP_TIME = 0.25;
constexpr double HOP_TILT = 0.2618;  // 15 degrees
// A mascot shown 200 high rises by 70.
constexpr double HOP_RISE = 0.35;    // of the displayed height
}  // namespace

std::shared_ptr<Pomkin> Pomkin::create(const DisplayTable& pictures, const std::string& prefix,
                                       const std::shared_ptr<kit::Juggler>& clock, double scale) {
    auto p = std::make_shared<Pomkin>(prefix, clock, scale);
    p->build(pictures);
    return p;
}

Pomkin::Pomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock, double scale)
    : _prefix(std::move(prefix)), _clock(clock) {
    setScale(scale);
}

void Pomkin::build(const DisplayTable& pictures) {
    add(_prefix + "_body", pictures, true);
    _eyesOpen = add(_prefix + "_eyes_open", pictures, true);
    _eyesMid = add(_prefix + "_eyes_mid", pictures, false);
    _eyesClosed = add(_prefix + "_blink", pictures, false);
    _eyesUp = add(_prefix + "_eyes_up", pictures, false);
    _eyesMidUp = add(_prefix + "_eyes_mid_up", pictures, false);
    _mouthSmile = add(_prefix + "_mouth_smile", pictures, true);
    _mouthO = add(_prefix + "_mouth_o", pictures, false);
    // Displayed size, i.e. after the scale: at another scale than 1 the pivot is that many times the centre.
    setPivotX(width() / 2);
    setPivotY(height() / 2);
    startBlinkCycle();
}

std::shared_ptr<kit::DisplayObject> Pomkin::add(const std::string& id, const DisplayTable& pictures, bool shown) {
    auto picture = findItem(pictures, id);
    // The null is kept in the part's field and setShown() passes over it, so a mascot still works
    // with parts absent.
    if (!picture) return nullptr;
    addChild(picture);
    picture->setVisible(shown);
    return picture;
}

bool Pomkin::onClock() const {
    auto c = clock();
    return c && c->contains(static_cast<const kit::IAnimatable*>(this));
}

void Pomkin::setLook(int look) {
    // Other values leave _gaze alone but still refresh the eyes. While SHUT nothing is redrawn:
    // the closed picture serves both gazes, and advanceBlink() reads _gaze when the eyes open
    // again.
    if (look == LOOK_AHEAD || look == LOOK_UP) _gaze = look;
    if (_blinkState == OPEN)
        showEyes(_eyesOpen, _eyesUp);
    else if (_blinkState == CLOSING || _blinkState == OPENING)
        showEyes(_eyesMid, _eyesMidUp);
}

void Pomkin::showEyes(const std::shared_ptr<kit::DisplayObject>& ahead, const std::shared_ptr<kit::DisplayObject>& up) {
    setShown(ahead, _gaze == LOOK_AHEAD);
    setShown(up, _gaze == LOOK_UP);
}

void Pomkin::openMouth() {
    setShown(_mouthO, true);
    setShown(_mouthSmile, false);
}

void Pomkin::closeMouth() {
    setShown(_mouthSmile, true);
    setShown(_mouthO, false);
}

void Pomkin::jiggle() { hop(1); }

// One hop is two tweens of 0.25 s, the fall delayed until the rise is over. Direction 1 chains a
// hop of -1, tilted the other way, and that one ends the chain: 4 * 0.25 = 1 s. y and rotation are
// read at the start so that the fall has fixed values to return to.
void Pomkin::hop(int direction) {
    auto c = clock();
    auto me = self();
    if (!c || !me || isDisposed()) return;
    double y0 = y(), r0 = rotation(), h = height();
    auto rise = c->tween(me, HOP_TIME, kit::Transitions::EASE_OUT);
    rise->animate("y", y0 - HOP_RISE * h);
    rise->animate("rotation", r0 + direction * HOP_TILT);
    auto fall = c->tween(me, HOP_TIME, kit::Transitions::EASE_IN);
    fall->setDelay(HOP_TIME);
    fall->animate("y", y0);
    fall->animate("rotation", r0);
    std::weak_ptr<Pomkin> weak = me;
    fall->setOnComplete([weak, direction] {
        auto p = weak.lock();
        if (!p || p->isDisposed()) return;
        if (direction > 0)
            p->hop(-1);
        else
            p->onHopComplete();
    });
}

void Pomkin::stop() {
    if (auto c = clock()) c->remove(this);
}

void Pomkin::startBlinkCycle() {
    auto c = clock();
    if (c && !isDisposed()) {
        // The contains() check keeps a second start from registering the mascot twice.
        if (auto me = self(); me && !c->contains(this)) c->add(me);
    }
    setBlinkPause();
}

void Pomkin::setBlinkPause() { _blinkTime = 2 + framework::Randomise::fRandomNumber(3); }

void Pomkin::advanceTime(double seconds) {
    _blinkTime -= seconds;
    if (_blinkTime < 0) {
        // The next pause starts together with the blink, not after it; being 2 s or more, it
        // normally outlasts the few steps a blink takes.
        setBlinkPause();
        doBlink();
    } else if (_blinkState != OPEN) {
        advanceBlink();
    }
}

void Pomkin::doBlink() {
    setShown(_gaze == LOOK_AHEAD ? _eyesMid : _eyesMidUp, true);
    setShown(_eyesOpen, false);
    setShown(_eyesUp, false);
    setShown(_eyesClosed, false);
    _blinkState = CLOSING;
}

// One stage per clock step, so a blink's length follows the frame rate: shut, half open, open. At
// 60 steps a second these three take 0.05 s.
void Pomkin::advanceBlink() {
    switch (_blinkState) {
        case CLOSING:
            setShown(_eyesMid, false);
            setShown(_eyesMidUp, false);
            setShown(_eyesClosed, true);
            _blinkState = SHUT;
            break;
        case SHUT:
            setShown(_eyesClosed, false);
            setShown(_gaze == LOOK_AHEAD ? _eyesMid : _eyesMidUp, true);
            _blinkState = OPENING;
            break;
        case OPENING:
            setShown(_eyesMid, false);
            setShown(_eyesMidUp, false);
            setShown(_eyesClosed, false);
            setShown(_gaze == LOOK_AHEAD ? _eyesOpen : _eyesUp, true);
            _blinkState = OPEN;
            break;
        default:
            break;
    }
}

void Pomkin::dispose() {
    if (isDisposed()) return;
    auto keep = sharedFromThis();  // the clock may hold the last reference
    _eyesOpen = _eyesMid = _eyesClosed = _eyesUp = _eyesMidUp = _mouthSmile = _mouthO = nullptr;
    if (auto c = clock()) {
        c->remove(this);
        c->removeTweens(this);
    }
    // From here on clock() gives null, so a later hop() returns at once and startBlinkCycle()
    // cannot register the mascot again.
    _clock.reset();
    // Every child is a borrowed picture: detach, never dispose.
    removeChildren(0, -1, false);
    kit::Sprite::dispose();
}

}  // namespace story
