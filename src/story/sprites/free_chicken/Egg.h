#pragma once
// The walking egg of the chicken game: it enters from the chicken to the maze's start point, walks the path the
// finger drew one grid point at a time, facing its way, and when it reaches its cup's point (or the point just
// above it) it cheers and jumps up. One egg serves all three eggs of a game; it moves in the maze's coordinates.
#include <map>
#include <memory>
#include <string>

#include "framework/sprites/Animation.h"
#include "framework/utils/RandomList.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"
#include "story/sprites/free_chicken/MazeTile.h"

namespace story {

class Egg : public kit::Sprite {
public:
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_WALKING = 2;
    static constexpr double STEP_TIME = 0.15;
    static inline const std::string SND_WALK = "pitter_patter";
    static inline const std::string SND_APPEAR = "egg_appear";

    static std::shared_ptr<Egg> create(std::shared_ptr<kit::Juggler> juggler);
    explicit Egg(std::shared_ptr<kit::Juggler> juggler);

    const std::shared_ptr<MazeTile>& tweenTarget() const { return _tweenTarget; }
    const std::shared_ptr<TilePath>& path() const { return _vPath; }
    int state() const { return _nState; }
    int targetRow() const { return _targetRow; }
    int targetCol() const { return _targetCol; }
    int targetIndex() const { return _targetIndex; }
    double startX() const { return _startX; }
    double startY() const { return _startY; }
    const std::shared_ptr<framework::Animation>& walkAnim() const { return _animWalk; }

    // Takes the animation "egg" of the table; a missing one is logged and the egg shows only its touch square.
    void initGfx(const std::map<std::string, std::shared_ptr<framework::Animation>>& animations,
                 std::shared_ptr<kit::Texture> idleTexture);
    void setStartPos(double x, double y);
    void start(double x, double y);
    // A missing point is logged and leaves no target: the egg then never arrives.
    void setTarget(const std::shared_ptr<MazeTile>& tile, int index);
    void press();
    void idle();
    void onDragComplete();
    void reset();
    void dispose() override;

    // True when a step onto that point reaches the target: its column, and its row or the row just below it.
    static bool reaches(int row, int col, int targetRow, int targetCol);
    // The walk pictures' horizontal scale for a step from fromX to toX (the art faces left).
    static double facing(double currentScale, double fromX, double toX);

private:
    void startWalk();
    void stopWalk();
    void nextTile();
    void onTileReached(const std::shared_ptr<MazeTile>& tile);
    void targetReached();
    std::shared_ptr<Egg> self() { return std::static_pointer_cast<Egg>(sharedFromThis()); }

    std::shared_ptr<framework::Animation> _animWalk;
    std::shared_ptr<kit::Texture> _idleTX;
    std::shared_ptr<kit::Juggler> _juggler;
    std::shared_ptr<MazeTile> _tweenTarget;
    std::shared_ptr<TilePath> _vPath;
    double _nTime = STEP_TIME;
    double _startX = 0, _startY = 0;
    int _targetRow = -1, _targetCol = -1;
    int _targetIndex = 0;
    int _nState = -1;
    framework::RandomList<std::string> _sfxCheer;
};

}  // namespace story
