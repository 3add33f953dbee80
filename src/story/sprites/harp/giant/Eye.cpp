/*
 * Runs the eye as a chain of timed moves on the juggler, where the end of one step starts the
 * next. moveLids starts a lid move, onLidsMoved decides from the stage and the flags what follows,
 * and startWait holds the pause before the next half of a blink. Waking takes its own path:
 * wakeUp, AWAKE, a pause, settleDown, SETTLED, then blinking again. Starting a move or wait first
 * cancels the one it replaces, so a dropped step cannot report its end later.
 */
#include "story/sprites/harp/giant/Eye.h"

#include <numbers>

#include "kit/core/Tween.h"
#include "kit/display/Quad.h"
#include "kit/runtime/Log.h"

namespace story::harp {

namespace {
constexpr double DEG = std::numbers::pi / 180;
// Both tables are indexed by sleep stage. The y offsets are added to the brow's own y, so a
// negative one raises it.
constexpr double BROW_DY[6] = {-20, 10, 0, -4, -8, 0};
constexpr double BROW_LEFT_DEG[6] = {-10, 10, 0, -4, -8, 0};

std::shared_ptr<kit::DisplayObject> eyePicture(const DisplayTable& images, const std::string& id) {
    if (auto p = findItem(images, id)) return p;
    kit::trace("Eye > missing picture: ", id);
    return kit::Quad::create(1, 1);  // a stand-in, so the eye still runs its stages
}
}  // namespace

std::shared_ptr<Eye> Eye::create(const DisplayTable& images, const std::string& side,
                                 const std::shared_ptr<kit::Juggler>& clock,
                                 const std::shared_ptr<kit::DisplayObject>& brow) {
    auto eye = std::make_shared<Eye>(side, clock, brow);
    // build must follow make_shared: it calls moveLids, which needs sharedFromThis and so an owner
    // that the constructor does not have yet.
    eye->build(images);
    return eye;
}

Eye::Eye(std::string side, const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<kit::DisplayObject> brow)
    : _type(std::move(side)), _juggler(clock), _browImg(std::move(brow)) {
    if (!_browImg) _browImg = kit::Quad::create(1, 1);
}

void Eye::build(const DisplayTable& images) {
    // The brow's y at this moment is the base for the stages: from 100, stage 0 gives 80 and stage
    // 1 gives 110. The tilt is mirrored for the right eye, so stage 1 turns the left brow by 10
    // degrees and the right one by -10.
    const double b = _browImg->y();
    const double sign = _type == TYPE_LEFT ? 1 : -1;
    for (std::size_t i = 0; i < 6; ++i) {
        _browY[i] = b + BROW_DY[i];
        _browRotation[i] = sign * BROW_LEFT_DEG[i] * DEG;
    }
    _whiteImg = eyePicture(images, "eye_white_" + _type);
    _pupilImg = eyePicture(images, "eye_pupil_" + _type);
    _shineImg = eyePicture(images, "eye_shine_" + _type);
    _lidUpperImg = eyePicture(images, "eye_lid_upper_" + _type);
    _lidLowerImg = eyePicture(images, "eye_lid_lower_" + _type);
    _shineImg->setPosition(_shineImg->x() - 8, _shineImg->y() - 8);
    for (const auto& p : {_whiteImg, _pupilImg, _shineImg, _lidUpperImg, _lidLowerImg}) addChild(p);
    moveLids(_sleepStage, 0, LidMove::Stage);
    moveBrow(_sleepStage, 0);
}

// A stage outside 0 to 5 is ignored, as it would index past the tables. Cancelling the blink here
// leaves _blinking set, so after a move to stages 1 to 4 onLidsMoved starts a fresh wait and the
// blinking goes on.
void Eye::setSleepStage(int stage) {
    if (stage < STAGE_0 || stage > STAGE_5 || isDisposed()) return;
    _sleepStage = stage;
    if (_blinkPosition == BLINK_POS_NONE || _blinkPosition == BLINK_POS_OPENED ||
        _blinkPosition == BLINK_POS_OPENING) {
        removeTween(_blinkDelay);
        removeLidTweens();
        _blinkPosition = BLINK_POS_NONE;
        const double time = stage == STAGE_0 ? WAKE_TIME : STAGE_TIME;
        moveLids(stage, time, LidMove::Stage);
        moveBrow(stage, time);
        if (stage >= STAGE_1 && stage <= STAGE_4) send(DOZE);
    }
    // While closing, the blink goes on and reopens to the new stage.
}

// One full blink takes 4.5 s: 3.5 open, 0.3 closing, 0.2 shut and 0.5 opening. Cancelling the
// settle pause also means that an eye still wide open is no longer brought back to stage 1.
void Eye::startBlinking() {
    _settlingDown = false;
    removeTween(_settleDelay);
    _blinking = true;
    startWait(OPEN_WAIT, false);
}

// The lids stay where the cancelled move left them. With startAfterMove, _blinking is kept, so the
// next finished lid move can start the blinking again.
void Eye::stopBlinking(bool startAfterMove) {
    if (!startAfterMove) _blinking = false;
    _blinkPosition = BLINK_POS_NONE;
    removeTween(_blinkDelay);
    removeLidTweens();
}

void Eye::wakeUp() {
    if (_sleepStage == STAGE_0 || isDisposed()) return;
    _settlingDown = false;
    removeTween(_settleDelay);
    // Blinking stops first because it clears the blink position; otherwise setSleepStage would
    // only store the stage while the lids were closing.
    stopBlinking();
    setSleepStage(STAGE_0);
    // Comes after setSleepStage to replace its 0.1 s brow move with an immediate one.
    moveBrow(STAGE_0, 0);
}

void Eye::reset() {
    removeTween(_settleDelay);
    removeTween(_blinkDelay);
    removeLidTweens();
    removeTween(_browTween);
    _sleepStage = STAGE_1;
    _blinkPosition = BLINK_POS_NONE;
    _settlingDown = false;
    _blinking = false;
    moveLids(_sleepStage, 0, LidMove::Stage);
    moveBrow(_sleepStage, 0);
}

// Each lid goes the same distance from 0: stage 1 puts the upper at -30 and the lower at 30. A
// time of 0 still goes through the tween, so onLidsMoved is reached that way too.
void Eye::moveLids(int stage, double time, LidMove kind) {
    auto clock = _juggler.lock();
    if (!clock || !_lidUpperImg || !_lidLowerImg) return;
    removeLidTweens();
    const double g = LID_GAP[static_cast<std::size_t>(stage)];
    _upperLidTween = clock->tween(_lidUpperImg, time);
    _upperLidTween->animate("y", -g);
    _lowerLidTween = clock->tween(_lidLowerImg, time);
    _lowerLidTween->animate("y", g);
    // The two lids arrive together: the upper one alone reports the end of the move.
    std::weak_ptr<Eye> weak = std::static_pointer_cast<Eye>(sharedFromThis());
    _upperLidTween->setOnComplete([weak, kind] {
        if (auto eye = weak.lock(); eye && !eye->isDisposed()) eye->onLidsMoved(kind);
    });
}

void Eye::moveBrow(int stage, double time) {
    auto clock = _juggler.lock();
    if (!clock || !_browImg) return;
    removeTween(_browTween);
    _browTween = clock->tween(_browImg, time);
    _browTween->animate("y", _browY[static_cast<std::size_t>(stage)]);
    _browTween->animate("rotation", _browRotation[static_cast<std::size_t>(stage)]);
}

void Eye::onLidsMoved(LidMove kind) {
    _upperLidTween = nullptr;
    _lowerLidTween = nullptr;
    bool shutNext = false;
    if (kind == LidMove::Closing) {
        _blinkPosition = BLINK_POS_CLOSED;
        shutNext = true;
    }
    // The stage is tested before the blink flags, so an eye put to stage 5 during a close reports
    // ASLEEP when the lids meet and does not wait to reopen.
    if (_sleepStage == STAGE_0) {
        removeTween(_settleDelay);
        if (auto clock = _juggler.lock()) {
            _settleDelay = clock->tween(nullptr, SETTLE_WAIT);
            std::weak_ptr<Eye> weak = std::static_pointer_cast<Eye>(sharedFromThis());
            _settleDelay->setOnComplete([weak] {
                if (auto eye = weak.lock(); eye && !eye->isDisposed()) eye->settleDown();
            });
        }
        // Sent after the settle pause is set up, so a listener that calls reset or startBlinking
        // can still cancel it.
        send(AWAKE);
    } else if (_sleepStage == STAGE_5) {
        send(ASLEEP);
    } else if (_settlingDown) {
        _settlingDown = false;
        send(SETTLED);
        startBlinking();
    } else if (_blinking) {
        startWait(shutNext ? SHUT_WAIT : OPEN_WAIT, shutNext);
    }
}

void Eye::startWait(double seconds, bool shut) {
    removeTween(_blinkDelay);
    auto clock = _juggler.lock();
    if (!clock) return;
    // The eye counts as open while it waits, also with the lids shut for a moment: a doze then moves them.
    _blinkPosition = BLINK_POS_OPENED;
    _blinkDelay = clock->tween(nullptr, seconds);
    std::weak_ptr<Eye> weak = std::static_pointer_cast<Eye>(sharedFromThis());
    _blinkDelay->setOnComplete([weak, shut] {
        auto eye = weak.lock();
        if (!eye || eye->isDisposed()) return;
        eye->_blinkDelay = nullptr;
        if (shut)
            eye->openLids();
        else
            eye->closeLids();
    });
}

void Eye::closeLids() {
    _blinkPosition = BLINK_POS_CLOSING;
    moveLids(STAGE_5, CLOSE_TIME, LidMove::Closing);
}

void Eye::openLids() {
    _blinkPosition = BLINK_POS_OPENING;
    // Reads the stage now, not when the blink began, so a stage set during the close takes effect
    // here.
    moveLids(_sleepStage, OPEN_TIME, LidMove::Opening);
}

// Sets the stage directly instead of through setSleepStage, so no DOZE is sent; _settlingDown
// makes the end of this lid move send SETTLED.
void Eye::settleDown() {
    _settleDelay = nullptr;
    _settlingDown = true;
    _sleepStage = STAGE_1;
    moveLids(STAGE_1, SETTLE_LID_TIME, LidMove::Stage);
    moveBrow(STAGE_1, SETTLE_BROW_TIME);
    send(SETTLING);
}

// Takes the member by reference to clear it. The callback goes first, so the tween can no longer
// report even if the juggler is already gone.
void Eye::removeTween(std::shared_ptr<kit::Tween>& tween) {
    if (!tween) return;
    tween->setOnComplete(nullptr);
    if (auto clock = _juggler.lock()) clock->remove(tween.get());
    tween = nullptr;
}

void Eye::removeLidTweens() {
    removeTween(_upperLidTween);
    removeTween(_lowerLidTween);
}

void Eye::dispose() {
    if (isDisposed()) return;
    // The tweens go before _juggler is reset, since taking them off needs the clock.
    removeTween(_blinkDelay);
    removeTween(_settleDelay);
    removeLidTweens();
    removeTween(_browTween);
    // The pictures belong to the screen's tables: they leave the eye, the screen frees them.
    for (const auto& p : {_whiteImg, _pupilImg, _shineImg, _lidUpperImg, _lidLowerImg})
        if (p && p->parent() == this) removeChild(p.get());
    _whiteImg = _pupilImg = _shineImg = _lidUpperImg = _lidLowerImg = nullptr;
    _browImg = nullptr;
    _juggler.reset();
    kit::Sprite::dispose();
}

}  // namespace story::harp
