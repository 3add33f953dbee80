/*
 * Keeps the climb's limits and its state together: the constants give starting values that are
 * copied into members, and the methods read those members as the climber moves. Sprites built by
 * the screen are held by shared pointers, some of them null until their set-up step has run.
 */
#pragma once
// Game 4, climbing the beanstalk: taps on leaves send the climber up from the ground, leaf by leaf, past a
// nest that hatches, to the top leaf; the scene is taller than the stage and follows the climber.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"

namespace story {

// Forward declarations are enough for the shared pointers below and keep the sprite headers out of
// this one.
class Jumper;
class Leaf;
class Nest;
class PeaPod;

class ClimbBeanstalkScreen : public YarnixScreenBase {
public:
    static constexpr double SCENE_HEIGHT = 1484;
    static constexpr double MIN_Y = 18;
    static constexpr double POD_RANGE = 100;
    // This is a limit on height difference alone, and a target exactly this far away counts as out
    // of reach.
    static constexpr double MAX_JUMP = 210;
    static constexpr double CLOUD_SHARE = 0.1;
    static constexpr double HINT_SECONDS = 3;
    static constexpr int LEAF_COUNT = 17;
    static inline const std::string ALT_LEAF_ID = "alt";

    ClimbBeanstalkScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                         std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double time) override;
    void onBonesTextureParsed(kit::Event& event) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    const std::shared_ptr<Jumper>& jumper() const { return _spJumper; }
    const std::vector<std::shared_ptr<Leaf>>& leaves() const { return _vLeaves; }
    const std::shared_ptr<Nest>& nest() const { return _nest; }
    const std::shared_ptr<PeaPod>& pod() const { return _pod; }
    const std::shared_ptr<kit::Sprite>& imageLayer() const { return spImages; }
    bool finished() const { return _bFinished; }

protected:
    void initScreen() override;
    void startScreen() override;
    std::map<std::string, bool> getLayoutConfig() const override;

private:
    // Needs a shared owner to exist already, so it can be used from initScreen on but not in the
    // constructor.
    std::shared_ptr<ClimbBeanstalkScreen> self() {
        return std::static_pointer_cast<ClimbBeanstalkScreen>(sharedFromThis());
    }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const;
    void makeLeaves();
    void makePod();
    void makeJumper();
    void initLayoutDrag();
    void onLeafRelease(const std::shared_ptr<Leaf>& leaf);
    void onNestRelease();
    void onPodClick();
    void onJumperUpdate();
    void onJumperCollect();
    void onJumperDeactivate();
    void onJumperComplete();
    void onHintTimer();
    void heightCrossFade();
    void nextJumpSfx();

    std::shared_ptr<kit::Sprite> _spClouds;
    double _nCloud = CLOUD_SHARE;
    // This and _nCapY depend on the stage's height, so they stay 0 until initScreen has run.
    double _nClimberOffset = 0;
    double _nCapY = 0;
    double _nMinY = MIN_Y;
    double _nPodRange = POD_RANGE;
    double _maxJump = MAX_JUMP;
    // Stops the camera in advanceTime; set in layout mode and when the climber passes the scene's
    // top edge.
    bool _bFinished = false;
    std::shared_ptr<Jumper> _spJumper;
    framework::RandomList<std::string> _sfxJump;
    framework::RandomList<std::string> _sfxCollect;
    std::shared_ptr<PeaPod> _pod;
    // Null until the nest's skeleton has been parsed.
    std::shared_ptr<Nest> _nest;
    // The same object as the first entry of _vLeaves.
    std::shared_ptr<Leaf> _startLeaf;
    std::shared_ptr<framework::PassiveTimer> _startTimer;
    std::vector<std::shared_ptr<Leaf>> _vLeaves;
    std::string _altLeafId = ALT_LEAF_ID;
    bool _podEnabled = false;
};

}  // namespace story
