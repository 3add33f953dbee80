#pragma once
// Game 13, climbing down the beanstalk: the climber drops onto the top leaf, and taps on the leaves below send
// it down leaf by leaf, collecting coins, past a cheeping nest, while the wind gives way to the ground's
// sounds; from the bottom leaf it jumps to the ground where the Pomkins and the chicken wait. The scene is
// taller than the stage and follows the climber; the giant's hand sweeps across now and then.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"

namespace story {

class GiantHand;
class Jumper;
class Leaf;
class Nest;
class PeaPod;
class Pomkin;

class DescendScreen : public YarnixScreenBase {
public:
    static constexpr double SCENE_HEIGHT = 1484;
    static constexpr double CLIMBER_SHARE = 0.3;  // of the stage height: where the camera keeps the climber
    static constexpr double POD_RANGE = 100;
    static constexpr double MAX_JUMP = 210;
    static constexpr double CLOUD_SHARE = 0.1;
    static constexpr double CHEEP_RANGE = 300;
    static constexpr double CHEEP_VOLUME = 0.5;
    static constexpr double COMPLETE_DELAY = 1.5;
    static constexpr int LEAF_COUNT = 17;
    static inline const std::string TOP_LEAF_ID = "top";
    static inline const std::string ALT_LEAF_ID = "alt";

    // The image layer's offset that keeps a climber at trackingY in view on a stage of height h.
    static double cameraY(double trackingY, double h);
    // The ambient volumes of a landing at trackingY on a stage of height h.
    struct Volumes {
        double ground;
        double wind;
    };
    static Volumes heightVolumes(double trackingY, double h);
    // The nest's cheep for a climber at vertical distance d from it.
    static double cheepVolume(double d);

    DescendScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double time) override;
    void onBonesTextureParsed(kit::Event& event) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    const std::shared_ptr<Jumper>& jumper() const { return _spJumper; }
    const std::vector<std::shared_ptr<Leaf>>& leaves() const { return _vLeaves; }
    const std::shared_ptr<Nest>& nest() const { return _nest; }
    const std::shared_ptr<PeaPod>& pod() const { return _pod; }
    const std::shared_ptr<GiantHand>& hand() const { return _hand; }
    const std::vector<std::shared_ptr<Pomkin>>& pomkins() const { return _vPomkins; }
    const std::shared_ptr<kit::Sprite>& imageLayer() const { return spImages; }
    const std::shared_ptr<kit::Sprite>& clouds() const { return _spClouds; }
    std::shared_ptr<Leaf> leaf(const std::string& id) const;
    bool chickenTaken() const { return _chickenTaken; }
    // A tap on a leaf or the pod, as their touches report it.
    void onLeafRelease(const std::shared_ptr<Leaf>& leaf);
    void onPodClick();

protected:
    void initScreen() override;
    void startScreen() override;
    std::map<std::string, bool> getLayoutConfig() const override;

private:
    std::shared_ptr<DescendScreen> self() { return std::static_pointer_cast<DescendScreen>(sharedFromThis()); }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const;
    void initLayoutDrag();
    void makeLeaves();
    void makePod();
    void makeJumper();
    void makePomkins();
    void nextJumpSfx();
    void onJumperUpdate();
    void onJumperCollect();
    void onJumperDeactivate();
    void onJumperReady();
    void onJumperComplete();
    void leavesTouch(bool on);
    bool built() const { return _spJumper != nullptr; }

    std::shared_ptr<kit::Sprite> _spClouds;
    double _nCloud = CLOUD_SHARE;
    double _nGround = 0;
    double _nClimberOffset = 0;
    double _nCapY = 0;
    double _nPodRange = POD_RANGE;
    double _maxJump = MAX_JUMP;
    bool _bFinished = false;
    std::shared_ptr<PeaPod> _pod;
    std::shared_ptr<Nest> _nest;
    std::shared_ptr<Jumper> _spJumper;
    framework::RandomList<std::string> _sfxJump;
    framework::RandomList<std::string> _sfxCollect;
    std::vector<std::shared_ptr<Leaf>> _vLeaves;
    std::shared_ptr<GiantHand> _hand;
    std::vector<std::shared_ptr<Pomkin>> _vPomkins;
    std::string _altLeafId = ALT_LEAF_ID;
    std::string _topLeafId = TOP_LEAF_ID;
    bool _podEnabled = false;
    bool _chickenTaken = false;
};

}  // namespace story
