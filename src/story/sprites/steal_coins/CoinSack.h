#pragma once
// The giant's sack of the coin-sack game. It moves four pictures of the screen in place: it rests 140 px
// below their description places, opens while a coin is held (rises the more, the fuller it is, its top
// tilting back and its body leaning) and closes when the coin is let go. It counts the coins dropped in and
// gives the point a coin must be dropped on.
#include <memory>

#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"
#include "story/sprites/DisplayTable.h"

namespace story {

class CoinSack {
public:
    static constexpr double OFF_Y = 140;        // rest place below the description place
    static constexpr double RANGE = 300;        // the largest rise
    static constexpr double TOP_END_DEG = -25;  // the top's tilt with a full sack
    static constexpr double SACK_END_DEG = -9.2;
    static constexpr double TWEEN_TIME = 0.35;
    static constexpr double TARGET_DX = 13, TARGET_DY = -65;  // the mouth, from the tie
    // The mouth of a full rise stays at least this far below the top edge: on a short stage the rise is
    // shortened so the last coins can still be dropped in.
    static constexpr double TOP_MARGIN = 40;

    // Takes "sack", "sack_top", "sack_top_front" and "sack_tie" from images (all four must be there).
    CoinSack(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, int totalCoins);
    // Whether images holds every picture the sack moves.
    static bool complete(const DisplayTable& images);

    const std::shared_ptr<kit::DisplayObject>& sack() const { return _sack; }
    const std::shared_ptr<kit::DisplayObject>& sackFront() const { return _sackTopFront; }
    double trackingX() const;
    double trackingY() const;

    // The rise and the top's tilt an opening gives now.
    double rise() const;
    double topTarget() const;
    double restY(const std::shared_ptr<kit::DisplayObject>& picture) const;
    double range() const { return _nRange; }

    // Count 0 and the pictures at their rest height; rotations, the open mark and running tweens stay.
    void reset();
    void show();
    void hide();
    bool shown() const { return _bShown; }
    void dispose();

    int numCoins = 0;

private:
    void tweenTo(const std::shared_ptr<kit::DisplayObject>& picture, double rotation, double y);

    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::DisplayObject> _sack, _sackTop, _sackTopFront, _sackTie;
    double _nRange = RANGE;
    double _nTopStartR = 0, _nTopRangeR = 0, _nSackStartR = 0, _nSackEndR = 0;
    int _totalCoins;
    double _nSackY = 0, _nSackTopY = 0, _nSackTopFrontY = 0, _nSackTieY = 0;
    bool _bShown = false;
};

}  // namespace story
