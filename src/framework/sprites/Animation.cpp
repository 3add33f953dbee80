/*
 * Plays textures in one image by moving a clock position and turning it into a frame index. Frame
 * rate, frame count and total time belong together: a change to either of the first two works out
 * the third again. initWithFrames has to come before playing or jumping, which do nothing while
 * there are no frames.
 */
#include "framework/sprites/Animation.h"

#include <cmath>

#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "framework/screendata/AnimData.h"
#include "framework/utils/Randomise.h"
#include "kit/textures/Texture.h"

namespace framework {

Animation::Animation() {
    setTouchable(false);
    setFps(Statics::FPS);
}

void Animation::initWithFrames(std::vector<std::shared_ptr<kit::Texture>> textures) {
    if (textures.empty()) textures.push_back(kit::Texture::empty());
    _frames = std::move(textures);
    _totalFrames = static_cast<int>(_frames.size());
    if (_img) _img->removeFromParent(true);
    _img = kit::Image::create(_frames.front());
    addChild(_img);
    currentFrame = 0;
    setFps(_fps);
}

void Animation::setFps(int fps) {
    if (fps < 1) fps = 1;
    _fps = fps;
    _secsPerFrame = 1.0 / fps;
    // This is where the last frame starts, not where it ends: 5 frames at 10 fps give 4 * 0.1 =
    // 0.4 seconds.
    _totalTime = _totalFrames > 0 ? (_totalFrames - 1) * _secsPerFrame : 0;
}

void Animation::showFrame(int frame) {
    if (frame < 0 || frame >= _totalFrames || !_img) return;
    currentFrame = frame;
    _img->setTexture(_frames[static_cast<std::size_t>(frame)]);
}

void Animation::gotoFrame(int frame) {
    if (frame < 0 || frame >= _totalFrames) return;
    showFrame(frame);
    _currentTime = frame * _secsPerFrame;
}

void Animation::reset() {
    if (reverse) {
        showFrame(_totalFrames - 1);
        _currentTime = _totalTime;
    } else {
        showFrame(0);
        _currentTime = 0;
    }
}

void Animation::randomFrame() {
    if (_totalFrames > 0) gotoFrame(Randomise::fRandomInt(_totalFrames - 1));
}

void Animation::setTx(std::shared_ptr<kit::Texture> texture) {
    stop();
    if (_img && texture) _img->setTexture(std::move(texture));
}

void Animation::advanceTime(double time) {
    if (!playing || _disposed || _totalFrames == 0) return;
    bool complete = false;
    if (!reverse) {
        _currentTime += time;
        if (_currentTime > _totalTime) {
            if (loop) {
                // The overshoot is kept: at 0.45 of a 0.4 pass the time wraps to 0.05.
                _currentTime -= _totalTime;
            } else {
                _currentTime = _totalTime;
                complete = true;
            }
        }
    } else {
        _currentTime -= time;
        if (_currentTime < 0) {
            if (loop) {
                // The time is negative here: -0.05 in a 0.4 pass becomes 0.35, frame 3 at 10 fps.
                _currentTime = _totalTime + _currentTime;
            } else {
                _currentTime = 0;
                complete = true;
            }
        }
    }
    // A tiny epsilon keeps a time landing exactly on a frame's start from showing the previous frame.
    int frame = static_cast<int>(std::floor(_currentTime * _fps + 1e-9));
    if (frame >= 0 && frame < _totalFrames) showFrame(frame);
    if (complete) {
        // Stopping comes before the event, so a listener can start the animation again.
        stop();
        dispatchEventWith(Events::EVT_ANIM_DONE);
    }
}

void Animation::dispose() {
    if (!_disposed) {
        _disposed = true;
        stop();
        if (_img) {
            _img->removeFromParent(true);
            _img.reset();
        }
        // The frame count keeps its value, so showFrame relies on the missing image to return
        // before indexing this list.
        _frames.clear();
        animData.reset();
    }
    kit::Sprite::dispose();
}

}  // namespace framework
