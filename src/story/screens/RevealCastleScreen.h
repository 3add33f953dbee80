#pragma once
// Game 6, revealing the castle: a castle stands at a random place behind a field of drifting fog puffs. The
// child wipes the fog away; when almost none is left over the castle at a lift, light, glow and a flock of
// birds appear, a big bird flies in towards the castle, and its arrival completes the game.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/ItemList.h"
#include "kit/core/DelayedCall.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/reveal_castle/BirdFly.h"
#include "story/sprites/reveal_castle/FogSprite.h"

namespace story {

class RevealCastleScreen : public YarnixScreenBase {
public:
    static constexpr int BIRDS = 15;
    static constexpr double REVEAL_THRESHOLD = 3000;  // square stage units of fog left over the castle
    static constexpr int MANY_PUFFS = 10;             // a move carrying more plays a "small_*" sound
    static constexpr double REGENERATE_INTERVAL = 0.7;
    static constexpr double REVEAL_FADE = 0.75;
    static constexpr double SHOW_DELAY = 0.75;
    static constexpr double RAY_SPIN = 0.005;  // radians per frame
    static constexpr double BIRD_TARGET = 1.3;  // of the castle's height below its top

    RevealCastleScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                       std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    void openSettings(kit::Event& event) override;
    void onCloseSettings(kit::Event& event) override;
    void enableTouch(bool on);
    void advanceTime(double elapsed) override;
    void dispose() override;

    // For tests and plays.
    bool hasGame() const { return _hasGame; }
    bool touchOn() const { return _touchOn; }
    bool revealed() const { return _revealed; }
    bool showPending() const { return _delayedAnimation != nullptr; }
    const std::vector<std::shared_ptr<FogSprite>>& fog() const { return _vFog; }
    const std::shared_ptr<BirdFly>& bird() const { return _spBird; }
    const kit::Rectangle& castleRect() const { return _rCastle; }
    double regenerateTime() const { return _regenerateTime; }
    int sfxDelay() const { return _nSfxDelay; }
    // The fog left over the castle as the reveal test counts it.
    double fogOverCastle() const;
    // The six cell centres of a W x H field, in the order puffs are dealt to them.
    static std::vector<kit::Point> defineQuadrants(double w, double h);
    // How far puffs scatter up and down from their cell centre: W/6, or more on a tall stage.
    static double fogRangeY(double w, double h, double puffH);
    static int fogCount(int stageW, int stageH) { return static_cast<int>(static_cast<long>(stageW) * stageH / 1000); }

protected:
    void initScreen() override;
    void startScreen() override;
    std::map<std::string, bool> getLayoutConfig() const override;

private:
    bool contractComplete() const;
    void initCastle();
    void createFog();
    void initBird();
    void onTouch(kit::Event& event);
    int moveFog(const kit::Point& at);
    void checkProgress();
    void doReveal();
    void animateCastle();
    void lightRays();
    void releaseBirds();
    void resetBirds();
    void bigBirdFly();
    void regenerateCloud();
    void endScreen(kit::Event& event);
    void disposeFog();
    void cancelShow();
    std::shared_ptr<framework::Animation> smallBird(int k) const;
    kit::Point castleCentre() const;

    std::shared_ptr<RevealCastleScreen> self() {
        return std::static_pointer_cast<RevealCastleScreen>(sharedFromThis());
    }

    std::vector<std::shared_ptr<FogSprite>> _vFog;
    std::shared_ptr<kit::Sprite> _spFog;
    std::shared_ptr<BirdFly> _spBird;
    int _nFogs = 0;
    kit::Point _ptMove;
    kit::Rectangle _rCastle;
    int _nSfxDelay = 0;
    framework::ItemList<std::string> _smallSfx;
    framework::ItemList<std::string> _bigSfx;
    std::shared_ptr<kit::DisplayObject> _rays;
    std::shared_ptr<kit::DelayedCall> _delayedAnimation;
    double _regenerateTime = 0;
    int _nSfxPause;
    bool _hasGame = false;
    bool _touchOn = false;
    bool _revealed = false;
};

}  // namespace story
