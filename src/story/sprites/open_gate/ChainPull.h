#pragma once
// The chain the child pulls: downward strokes on its touch area pull the position down, the chain holds while
// touched, and a release keeps the speed of the last quick stroke (the largest move of the last half second).
// It plays the pull and fall sounds and announces "onChainEnd" when the position reaches 2000.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/RandomList.h"
#include "kit/core/Event.h"
#include "story/sprites/open_gate/ChainMovement.h"

namespace story {

class ChainPull : public ChainMovement {
public:
    static inline const std::string CHAIN_END = "onChainEnd";
    static inline const std::string SND_FALL = "chain_fall";
    static constexpr int END_Y = 2000;
    static constexpr std::size_t NUM_PREV_YS = 50;    // the most moves kept
    static constexpr double STROKE_CAPTURE_TIME = 0.5;  // seconds before the release that count for the flick
    static constexpr double MAX_MOVEMENT = 25;        // the largest move that counts for the flick

    // Made and set up in one step.
    static std::shared_ptr<ChainPull> create(std::shared_ptr<kit::DisplayObject> picture,
                                             std::shared_ptr<framework::RegionSprite> region,
                                             std::shared_ptr<kit::DisplayObject> cover,
                                             std::shared_ptr<kit::Juggler> clock);
    using ChainMovement::ChainMovement;

    int endY() const { return END_Y; }
    void setYPos(double value) override;
    // New touches are taken or refused; a touch under way is followed to its end either way.
    void enable(bool on = true);
    bool enabled() const;
    void dispose() override;

    // The touch phases in the chain's coordinates (what the touch area passes on), time stamps in seconds.
    void beginMove(double y);
    void moveTo(double y, double timestamp);
    void endMove(double timestamp);

    const std::shared_ptr<kit::Quad>& strokeArea() const { return _strokeQuad; }
    const std::vector<std::pair<double, double>>& recentMoves() const { return _prevYList; }
    // The flick of a release at time `end`: the largest move stamped no more than 0.5 s before it, from 0,
    // at most 25.
    static double flickOf(const std::vector<std::pair<double, double>>& moves, double end);

protected:
    void init() override;
    void chainStart() override;

private:
    void createStrokeQuad();
    void onTouch(kit::Event& event);

    std::vector<std::pair<double, double>> _prevYList;  // (move, time stamp)
    framework::RandomList<std::string> _sfxPull;
    std::shared_ptr<kit::Quad> _strokeQuad;
    std::string _sndPull;
    double _prevCursorY = 0;
};

}  // namespace story
