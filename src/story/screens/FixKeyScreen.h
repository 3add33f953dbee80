#pragma once
// Game 8, fixing the key: six pieces of a broken key lie around its outline, and the child drags each onto
// its place. A piece dropped near its place snaps in, any other drop sends it sliding home; the giant frets
// now and then. The whole key turns golden, a lock slides in, the key slides into it and turns with a click,
// and the lock with the key in it slides on; the game is completed once the click has sounded.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/ItemList.h"
#include "kit/display/Sprite.h"
#include "kit/audio/SoundChannel.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/fix_key/DragPart.h"

namespace story {

class FixKeyScreen : public YarnixScreenBase {
public:
    static constexpr int NUM_PARTS = 6;
    static constexpr double LOCK_OFFSET = 150;  // how far right of its place the lock waits
    static constexpr double LOCK_SPEED = 150;
    static constexpr double KEY_SPEED = 150;
    static constexpr double KEY_END_FROM_RIGHT = 275;  // the key slide ends at W minus this
    static constexpr double KEY_AND_DOOR_SPEED = 130;
    static constexpr double LOCK_IN_DELAY = 2;
    static constexpr double TURN_DELAY = 1;
    static constexpr double OPEN_DELAY = 1.3;

    FixKeyScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double time) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    // What the plays and tests look at.
    bool built() const { return _built; }
    const std::vector<std::shared_ptr<DragPart>>& parts() const { return _parts; }
    const std::shared_ptr<kit::Sprite>& keyAndDoor() const { return _keyAndDoor; }
    bool lockMoving() const { return _moveLock; }
    bool keyMoving() const { return _moveKey; }
    bool keyAndDoorMoving() const { return _moveKeyAndDoor; }
    bool lockInWaiting() const { return _runLockInDelay; }
    bool turnWaiting() const { return _runTurnDelay; }
    bool openWaiting() const { return _runOpenDelay; }
    bool waitingForUnlock() const { return _unlockSound != nullptr; }
    double keyEnd() const { return _keyEnd; }
    double keyAndDoorEnd() const { return _keyAndDoorEnd; }
    double lockFrontPlace() const { return _startLockFrontX; }
    double lockBackPlace() const { return _startLockBackX; }

protected:
    void initScreen() override;
    void startScreen() override {}

private:
    bool hasContract() const;
    void createParts();
    void onPartEvent(int index, kit::Event& event);
    void releasePart(DragPart& part);
    void layerPart(DragPart& part);
    void playGiantWorriedSound();
    bool isAllParts() const;
    void keyBuilt();

    void animateLock(double t);
    void animateKey(double t);
    void animateKeyAndDoor(double t);
    void delayTurn(double t);
    void delayOpen(double t);
    void delayLockIn(double t);
    void groupKeyAndDoor();
    void onUnlockSoundComplete();
    void dropUnlockNotice();
    void stopSequence();

    std::shared_ptr<FixKeyScreen> self() { return std::static_pointer_cast<FixKeyScreen>(sharedFromThis()); }

    bool _built = false;
    std::shared_ptr<kit::DisplayObject> _keyShape;
    framework::ItemList<bool> _giantWorriedPlayList{{true, true, true, false, false, false}};
    framework::ItemList<std::string> _giantWorriedSoundIds{{"worried1", "worried2", "worried3", "worried4"}};
    std::vector<std::shared_ptr<DragPart>> _parts;
    std::shared_ptr<kit::DisplayObject> _goldenKey, _goldenKeyTurned, _lockFront, _lockBack;
    int _numParts = NUM_PARTS;
    double _startLockFrontX = 0, _startLockBackX = 0;
    double _goldKeyStartX = 0, _goldKeyTurnedStartX = 0;
    bool _moveLock = false;
    double _lockSpeed = LOCK_SPEED;
    bool _moveKey = false;
    double _keyEnd = 0;
    double _keySpeed = KEY_SPEED;
    bool _moveKeyAndDoor = false;
    double _keyAndDoorEnd = 0;
    double _keyAndDoorSpeed = KEY_AND_DOOR_SPEED;
    bool _runTurnDelay = false;
    double _turnDelayEnd = TURN_DELAY, _turnDelayCount = 0;
    bool _runOpenDelay = false;
    double _openDelayEnd = OPEN_DELAY, _openDelayCount = 0;
    bool _runLockInDelay = false;
    double _lockInDelayEnd = LOCK_IN_DELAY, _lockInDelayCount = 0;
    std::shared_ptr<kit::SoundChannel> _unlockSound;
    std::shared_ptr<int> _unlockNotice;  // owns the binding of the stored channel's end notice
    std::shared_ptr<kit::Sprite> _keyAndDoor;
};

}  // namespace story
