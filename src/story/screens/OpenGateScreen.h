#pragma once
// Game 7, opening the gate: the castle's portcullis is shut and a chain hangs beside it. Downward strokes pull
// the chain and the gate rises with it; let go, the chain runs back and the gate drops with a cloud of dust and
// a thud as heavy as the landing. At the chain's end the gate stays open, the lock turns gold, stars burst, the
// torches light and the game completes. Now and then the giant's worried face peeks out of a window.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "kit/particles/ParticleSystem.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/open_gate/ChainPull.h"
#include "story/sprites/open_gate/GiantFace.h"

namespace story {

class OpenGateScreen : public YarnixScreenBase {
public:
    static constexpr int END_TIMEOUT = 50;    // frames from the chain's end to the completion
    static constexpr int TORCHES_AT = 30;     // frames left when the torches light
    static constexpr double GATE_KEPT = 100;  // of the gate's height that stays below the raised place
    static constexpr double FIRST_PEEK = 6;   // seconds
    static constexpr double PEEK_GAP = 8, PEEK_GAP_RANGE = 12;
    static constexpr double LANDING_RANGE = 150;  // the landing speed that counts as the heaviest

    OpenGateScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void advanceTime(double seconds) override;
    void onReplay(kit::Event* event) override;
    void dispose() override;

    // The impact sound of a landing at that speed (units per frame).
    static std::string impactFor(double landingSpeed);
    // The ids the game needs from its description.
    static const std::vector<std::string>& requiredImages();
    static const std::vector<std::string>& requiredAnimations();

    bool playable() const { return _chain != nullptr; }
    bool gameEnded() const { return _gameEnded; }
    int endTimeout() const { return _endTimeout; }
    double gateStartY() const { return _gateStartY; }
    double gateEndY() const { return _gateEndY; }
    double castleScale() const { return _castleScale; }
    const std::shared_ptr<ChainPull>& chain() const { return _chain; }
    const std::shared_ptr<kit::ParticleSystem>& dust() const { return _dust; }
    const std::shared_ptr<GiantFace>& giant() const { return _giant; }
    const std::shared_ptr<framework::PassiveTimer>& giantTimer() const { return _giantTimer; }

protected:
    void initScreen() override;
    void startScreen() override;

private:
    bool hasContract();
    void createChain();
    void configTorches();
    void fixDisplay();
    void createDust();
    void lightTorches();
    void winHighlight();

    void chainUpdate(kit::Event& event);
    void chainFallen(kit::Event& event);
    void chainEnd(kit::Event& event);
    void onGiantTimer(kit::Event& event);

    bool _gameEnded = false;
    int _endTimeout = END_TIMEOUT;
    double _gateStartY = 0;
    double _gateEndY = 0;
    double _castleScale = 1;
    std::shared_ptr<kit::DisplayObject> _gate;
    std::shared_ptr<ChainPull> _chain;
    std::shared_ptr<kit::ParticleSystem> _dust;
    std::shared_ptr<GiantFace> _giant;
    std::shared_ptr<framework::PassiveTimer> _giantTimer;
    framework::RandomList<std::string> _sfxWorried;
};

}  // namespace story
