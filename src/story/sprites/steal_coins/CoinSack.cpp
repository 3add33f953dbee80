/*
 * The sack opens and closes by tweening four pictures it shares with the screen. The constructor
 * turns their description places into fixed rest heights and angles, and show and hide tween to
 * targets worked out from those, never from where a picture happens to be. The coin count feeds
 * rise and topTarget, which show reads once per opening. The juggler is held weakly, so once it is
 * gone the tweens are skipped.
 */
#include "story/sprites/steal_coins/CoinSack.h"

#include <algorithm>
#include <numbers>

namespace story {

namespace {
constexpr double DEG = std::numbers::pi / 180;
}

bool CoinSack::complete(const DisplayTable& images) {
    for (const char* id : {"sack", "sack_top", "sack_top_front", "sack_tie"})
        if (!findItem(images, id)) return false;
    return true;
}

// A total of zero or less becomes 1, because rise and topTarget divide by it.
CoinSack::CoinSack(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, int totalCoins)
    : _juggler(clock),
      _sack(findItem(images, "sack")),
      _sackTop(findItem(images, "sack_top")),
      _sackTopFront(findItem(images, "sack_top_front")),
      _sackTie(findItem(images, "sack_tie")),
      _totalCoins(totalCoins > 0 ? totalCoins : 1) {
    // The heights must be read before reset moves the pictures. A second sack built over the same
    // pictures would read the lowered places and sink another 140.
    if (_sack) _nSackY = _sack->y() + OFF_Y;
    if (_sackTop) _nSackTopY = _sackTop->y() + OFF_Y;
    if (_sackTopFront) _nSackTopFrontY = _sackTopFront->y() + OFF_Y;
    if (_sackTie) _nSackTieY = _sackTie->y() + OFF_Y;
    // With the tie described at y 200 it rests at 340, and the range is 340 - 65 - 40 = 235; a
    // full rise then puts the mouth at 40, exactly the margin. With the tie described at 400 the
    // sum is 435 and is cut to 300.
    if (_sackTie) _nRange = std::clamp(_nSackTieY + TARGET_DY - TOP_MARGIN, 0.0, RANGE);
    _nTopStartR = _sackTop ? _sackTop->rotation() : 0;
    _nTopRangeR = TOP_END_DEG * DEG - _nTopStartR;
    _nSackStartR = _sack ? _sack->rotation() : 0;
    _nSackEndR = SACK_END_DEG * DEG;
    reset();
}

// Reads the tie's present place, so the mouth moves with the sack during a tween.
double CoinSack::trackingX() const { return (_sackTie ? _sackTie->x() : 0) + TARGET_DX; }
double CoinSack::trackingY() const { return (_sackTie ? _sackTie->y() : 0) + TARGET_DY; }

double CoinSack::rise() const {
    // An empty sack already rises by 0.4 of the range and a full one by all of it: 5 coins of 10
    // give 0.4 + 0.3 = 0.7, or 210 of 300.
    const double m = 0.4 + static_cast<double>(numCoins) / static_cast<double>(_totalCoins) * 0.6;
    return _nRange * m;
}

double CoinSack::topTarget() const {
    const double m = 0.4 + static_cast<double>(numCoins) / static_cast<double>(_totalCoins) * 0.6;
    return _nTopStartR + _nTopRangeR * m;
}

double CoinSack::restY(const std::shared_ptr<kit::DisplayObject>& picture) const {
    if (picture == _sack) return _nSackY;
    if (picture == _sackTop) return _nSackTopY;
    if (picture == _sackTopFront) return _nSackTopFrontY;
    if (picture == _sackTie) return _nSackTieY;
    return 0;
}

void CoinSack::reset() {
    numCoins = 0;
    if (_sack) _sack->setY(_nSackY);
    if (_sackTop) _sackTop->setY(_nSackTopY);
    if (_sackTopFront) _sackTopFront->setY(_nSackTopFrontY);
    if (_sackTie) _sackTie->setY(_nSackTieY);
}

void CoinSack::tweenTo(const std::shared_ptr<kit::DisplayObject>& picture, double rotation, double y) {
    auto clock = _juggler.lock();
    if (!clock || !picture) return;
    auto tween = clock->tween(picture, TWEEN_TIME);
    tween->animate("rotation", rotation);
    tween->animate("y", y);
}

void CoinSack::show() {
    if (_bShown) return;
    _bShown = true;
    // A coin counted while the sack is open changes neither value for this opening; the next show
    // picks it up.
    const double up = rise();
    const double top = topTarget();
    tweenTo(_sackTop, top, _nSackTopY - up);
    tweenTo(_sackTopFront, top, _nSackTopFrontY - up);
    tweenTo(_sack, _nSackEndR, _nSackY - up);
    tweenTo(_sackTie, 0, _nSackTieY - up);
}

void CoinSack::hide() {
    if (!_bShown) return;
    _bShown = false;
    tweenTo(_sackTop, _nTopStartR, _nSackTopY);
    // Both top pictures share one start angle, the one read from the back picture.
    tweenTo(_sackTopFront, _nTopStartR, _nSackTopFrontY);
    tweenTo(_sack, _nSackStartR, _nSackY);
    tweenTo(_sackTie, 0, _nSackTieY);
}

void CoinSack::dispose() {
    // The tweens go first, while the pictures are still held here to name them by.
    if (auto clock = _juggler.lock())
        for (const auto& p : {_sack, _sackTop, _sackTopFront, _sackTie})
            if (p) clock->removeTweens(p.get());
    _juggler.reset();
    _sack = _sackTop = _sackTopFront = _sackTie = nullptr;
}

}  // namespace story
