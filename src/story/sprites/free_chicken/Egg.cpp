/*
 * Moves the egg along a queue of grid points that the maze fills while the finger draws.
 * onDragComplete starts the chain: nextTile takes the front point and tweens to it, then
 * onTileReached puts out its light and either calls nextTile again or ends in targetReached. The
 * queue is shared with the maze, so points added during a walk are picked up without a new start.
 * start wipes the target, so setTarget has to follow it. Tween callbacks hold the egg weakly and
 * do nothing once it is disposed.
 */
#include "story/sprites/free_chicken/Egg.h"

#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/display/Quad.h"
#include "kit/runtime/Log.h"

namespace story {

std::shared_ptr<Egg> Egg::create(std::shared_ptr<kit::Juggler> juggler) {
    return std::make_shared<Egg>(std::move(juggler));
}

Egg::Egg(std::shared_ptr<kit::Juggler> juggler)
    : _juggler(std::move(juggler)),
      _vPath(std::make_shared<TilePath>()),
      _sfxCheer(std::vector<std::string>{"egg_wahoo_1", "egg_wahoo_2"}) {
    _nState = STATE_IDLE;
}

void Egg::initGfx(const std::map<std::string, std::shared_ptr<framework::Animation>>& animations,
                  std::shared_ptr<kit::Texture> idleTexture) {
    if (isDisposed()) return;
    auto it = animations.find("egg");
    if (it != animations.end() && it->second) {
        _animWalk = it->second;
        _animWalk->setPosition(0, 0);
    } else {
        kit::trace("Egg initGfx > no animation egg");
    }
    // A walk picture 33.7 wide gives a square of 2 x 33 = 66, and without an animation the side is
    // 40. The square is transparent and centred on the egg's origin; it widens the bounds that
    // Maze::onTouch tests a press against.
    const double side = 2 * std::floor(_animWalk ? _animWalk->width() : 20);
    auto square = kit::Quad::create(side, side, 0xFF0000);
    square->setAlpha(0);
    square->setPosition(-side / 2, -side / 2);
    addChild(square);
    if (_animWalk) addChild(_animWalk);
    _idleTX = std::move(idleTexture);
    idle();
}

void Egg::setStartPos(double x, double y) {
    _startX = x;
    _startY = y;
    setPosition(x, y);
}

void Egg::start(double x, double y) {
    if (isDisposed()) return;
    _targetRow = _targetCol = -1;
    setPosition(x, y);
    setVisible(true);
    if (_juggler) {
        // Entering takes two step times, 2 x 0.15 = 0.3 s. The egg goes idle before EVT_READY, so
        // a handler finds it at rest.
        auto tween = _juggler->tween(self(), 2 * _nTime);
        tween->moveTo(_startX, _startY);
        std::weak_ptr<Egg> weak = self();
        tween->setOnComplete([weak] {
            if (auto e = weak.lock(); e && !e->isDisposed()) {
                e->idle();
                e->dispatchEventWith(framework::Events::EVT_READY);
            }
        });
    }
    if (_animWalk) _animWalk->play();
    framework::SndMgr::inst().playSndById(SND_APPEAR, false, 1);
}

void Egg::setTarget(const std::shared_ptr<MazeTile>& tile, int index) {
    _targetIndex = index;
    if (!tile) {
        kit::trace("Egg setTarget > no grid point for cup ", index);
        return;
    }
    _targetRow = tile->row();
    _targetCol = tile->col();
}

// Halts the egg where it is, even between two grid points. The lights of the dropped points stay
// on here; Maze::startDrag puts them out and then calls idle to set the state.
void Egg::press() {
    if (_vPath) _vPath->clear();
    if (_juggler) _juggler->removeTweens(this);
    stopWalk();
}

void Egg::idle() {
    _nState = STATE_IDLE;
    stopWalk();
    if (_animWalk) {
        _animWalk->stop();
        if (_idleTX) _animWalk->setTx(_idleTX);
    }
}

void Egg::onDragComplete() {
    if (isDisposed()) return;
    startWalk();
    // A walking egg goes on by itself, as each step's callback calls nextTile; another call here
    // would run two step tweens at once. An idle egg with an empty path goes straight back to idle
    // and sends EVT_STOP.
    if (_nState == STATE_IDLE) nextTile();
}

void Egg::reset() {
    _nState = STATE_IDLE;
    setVisible(false);
    if (_juggler) _juggler->removeTweens(this);
    if (_vPath) _vPath->clear();
    stopWalk();
}

void Egg::startWalk() {
    if (_animWalk) _animWalk->play();
    auto& snd = framework::SndMgr::inst();
    // A drag that extends a walk under way also ends up here, so the sound is started only when it
    // is not already playing.
    if (!snd.isPlaying(SND_WALK)) snd.playSndById(SND_WALK, true, 1);
}

void Egg::stopWalk() {
    if (_animWalk) _animWalk->stop();
    framework::SndMgr::inst().stopSndById(SND_WALK);
}

void Egg::nextTile() {
    if (!_vPath || _vPath->empty()) {
        idle();
        dispatchEventWith(framework::Events::EVT_STOP);
        return;
    }
    _nState = STATE_WALKING;
    auto tile = _vPath->front();
    // The point leaves the queue before the step begins, so the queue holds just the points still
    // ahead. _tweenTarget keeps the current one for Maze::updatePath, which must not take it for a
    // step back.
    _vPath->pop_front();
    _tweenTarget = tile;
    if (_animWalk) _animWalk->setScaleX(facing(_animWalk->scaleX(), x(), tile->x()));
    if (!_juggler) return;
    auto tween = _juggler->tween(self(), _nTime);
    tween->moveTo(tile->x(), tile->y());
    std::weak_ptr<Egg> weak = self();
    std::weak_ptr<MazeTile> weakTile = tile;
    tween->setOnComplete([weak, weakTile] {
        auto e = weak.lock();
        auto t = weakTile.lock();
        if (e && t && !e->isDisposed()) e->onTileReached(t);
    });
}

double Egg::facing(double currentScale, double fromX, double toX) {
    // A step to the right turns a scale of 1 into -1, and a step to the left turns -1 into 1. A
    // vertical step has equal x values and keeps the present facing.
    if (toX > fromX && currentScale > 0) return -1;
    if (toX < fromX && currentScale < 0) return 1;
    return currentScale;
}

bool Egg::reaches(int row, int col, int targetRow, int targetCol) {
    // For a target at row 12, column 4, both (12, 4) and (11, 4) count as arrival, but (12, 3)
    // does not. A column of -1 means no target is set.
    return targetCol >= 0 && col == targetCol && (row == targetRow || row == targetRow - 1);
}

void Egg::onTileReached(const std::shared_ptr<MazeTile>& tile) {
    tile->highlight(false);
    _tweenTarget.reset();
    if (reaches(tile->row(), tile->col(), _targetRow, _targetCol))
        targetReached();
    else
        nextTile();
}

void Egg::targetReached() {
    idle();
    // Sent by the egg on arrival and carrying the cup's index; the maze dispatches the same event
    // name from itself for the end of a drag.
    dispatchEventWith(framework::Events::EVT_START, false, _targetIndex);
    if (_juggler) {
        auto tween = _juggler->tween(self(), _nTime);
        tween->setDelay(0.1);
        // A height of 40 makes a jump of 24. After the 0.1 s delay and the 0.15 s rise,
        // EVT_COMPLETE follows EVT_START by about 0.25 s.
        tween->animate("y", y() - 0.6 * height());
        std::weak_ptr<Egg> weak = self();
        tween->setOnComplete([weak] {
            if (auto e = weak.lock(); e && !e->isDisposed())
                e->dispatchEventWith(framework::Events::EVT_COMPLETE, false, e->_targetIndex);
        });
    }
    if (auto id = _sfxCheer.next()) framework::SndMgr::inst().playSndById(*id, false, 1);
}

void Egg::dispose() {
    if (isDisposed()) return;
    _tweenTarget.reset();
    // Emptied before it is let go, since the maze may still hold the same queue.
    if (_vPath) _vPath->clear();
    _vPath.reset();
    if (_juggler) _juggler->removeTweens(this);
    _juggler.reset();
    if (_animWalk) {
        _animWalk->stop();
        _animWalk->removeFromParent(false);
    }
    _animWalk.reset();
    _idleTX.reset();
    _sfxCheer.dispose();
    kit::Sprite::dispose();
}

}  // namespace story
