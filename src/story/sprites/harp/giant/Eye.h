/*
 * Declares an eye that is driven from outside by sleep stages and answers with events. Its owner
 * calls setSleepStage to make it doze, wakeUp to startle it and startBlinking to set the blinks
 * going; the private moves then run on the juggler. Two states are kept side by side, the sleep
 * stage and the blink position, and the stage says where the lids return after a blink.
 */
#pragma once
// One of the sleeping giant's eyes: its lids close by sleep stages as he dozes, blink now and then, open wide
// when he is woken and settle back to the resting stage; the brow of its side follows the stage.
#include <array>
#include <memory>
#include <string>

#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace story::harp {

class Eye : public kit::Sprite {
public:
    // Stage 0 is wide open, 1 the resting stage and 5 shut; a blink closes to the lid gap of stage
    // 5 without changing the sleep stage.
    static constexpr int STAGE_0 = 0, STAGE_1 = 1, STAGE_2 = 2, STAGE_3 = 3, STAGE_4 = 4, STAGE_5 = 5;
    static constexpr int BLINK_STATE_OPEN = 1, BLINK_STATE_CLOSE = 2;
    static constexpr int BLINK_POS_NONE = 0, BLINK_POS_OPENED = 1, BLINK_POS_CLOSED = 2, BLINK_POS_OPENING = 3,
                         BLINK_POS_CLOSING = 4;
    static inline const std::string TYPE_LEFT = "left";
    static inline const std::string TYPE_RIGHT = "right";
    // After wakeUp, undisturbed, AWAKE comes at 0.1 s, SETTLING at 1.1 s and SETTLED at 1.5 s,
    // when the lids have reached stage 1.
    static inline const std::string SETTLING = "onSettling";
    static inline const std::string SETTLED = "onSettled";
    static inline const std::string ASLEEP = "onAsleep";
    static inline const std::string AWAKE = "onAwake";
    static inline const std::string DOZE = "onDoze";

    static constexpr double OPEN_WAIT = 3.5, CLOSE_TIME = 0.3, SHUT_WAIT = 0.2, OPEN_TIME = 0.5;
    static constexpr double STAGE_TIME = 0.4, WAKE_TIME = 0.1, SETTLE_WAIT = 1, SETTLE_LID_TIME = 0.4,
                            SETTLE_BROW_TIME = 0.3;
    // Half the gap between the lids for stages 0 to 5.
    static constexpr std::array<double, 6> LID_GAP = {37, 30, 25.5, 21, 16.5, 12};

    // Takes "eye_white_", "eye_pupil_", "eye_shine_", "eye_lid_upper_" and "eye_lid_lower_" + side.
    static std::shared_ptr<Eye> create(const DisplayTable& images, const std::string& side,
                                       const std::shared_ptr<kit::Juggler>& clock,
                                       const std::shared_ptr<kit::DisplayObject>& brow);
    // Use create instead: this constructor loads no pictures and fills no brow tables.
    Eye(std::string side, const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<kit::DisplayObject> brow);

    int sleepStage() const { return _sleepStage; }
    void setSleepStage(int stage);
    void startBlinking();
    void stopBlinking(bool startAfterMove = false);
    void wakeUp();
    void reset();
    void dispose() override;

    int blinkPosition() const { return _blinkPosition; }
    bool blinking() const { return _blinking; }
    bool settlingDown() const { return _settlingDown; }
    const std::string& type() const { return _type; }
    const std::shared_ptr<kit::DisplayObject>& upperLid() const { return _lidUpperImg; }
    const std::shared_ptr<kit::DisplayObject>& lowerLid() const { return _lidLowerImg; }
    const std::shared_ptr<kit::DisplayObject>& brow() const { return _browImg; }
    // The stage must be 0 to 5, as the index is not checked.
    double browY(int stage) const { return _browY[static_cast<std::size_t>(stage)]; }
    double browRotation(int stage) const { return _browRotation[static_cast<std::size_t>(stage)]; }  // radians

private:
    // Tells onLidsMoved which move ended. Closing alone changes what follows, a short shut wait in
    // place of the long open one.
    enum class LidMove { Stage, Opening, Closing };
    void build(const DisplayTable& images);
    void moveLids(int stage, double time, LidMove kind);
    void moveBrow(int stage, double time);
    void onLidsMoved(LidMove kind);
    void startWait(double seconds, bool shut);
    void closeLids();
    void openLids();
    void settleDown();
    void removeTween(std::shared_ptr<kit::Tween>& tween);
    void removeLidTweens();
    void send(const std::string& type) { dispatchEventWith(type); }

    std::string _type;
    std::weak_ptr<kit::Juggler> _juggler;
    // The brow is not a child of the eye: it stays in its own parent and is moved there.
    std::shared_ptr<kit::DisplayObject> _whiteImg, _pupilImg, _shineImg, _lidUpperImg, _lidLowerImg, _browImg;
    std::array<double, 6> _browY{};
    std::array<double, 6> _browRotation{};
    // True from settleDown until the lids arrive, unless wakeUp, startBlinking or reset ends it
    // sooner.
    bool _settlingDown = false;
    // Says that blinking should go on after a lid move, not that a blink is under way;
    // _blinkPosition tells that.
    bool _blinking = false;
    int _sleepStage = STAGE_1;
    int _blinkPosition = BLINK_POS_NONE;
    std::shared_ptr<kit::Tween> _blinkDelay, _settleDelay, _upperLidTween, _lowerLidTween, _browTween;
};

}  // namespace story::harp
