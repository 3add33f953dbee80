#pragma once
// A frame animation: a sequence of textures shown in one image, driven by elapsed time on a clock.
// Sends "onAnimDone" when a non-looping pass ends.
#include <memory>
#include <vector>

#include "kit/core/IAnimatable.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"

namespace framework {

class AnimData;

class Animation : public kit::Sprite, public kit::IAnimatable {
public:
    Animation();

    // Takes the frames in the given order (at least one) and shows the first.
    void initWithFrames(std::vector<std::shared_ptr<kit::Texture>> textures);
    int fps() const { return _fps; }
    void setFps(int fps);
    int totalFrames() const { return _totalFrames; }

    void start() { playing = true; }
    void play() { playing = true; }
    void stop() { playing = false; }
    void gotoFrame(int frame);  // ignored outside 0..frames-1
    void reset();
    void randomFrame();
    // Stops and shows a texture that need not be a frame; frame and time stay.
    void setTx(std::shared_ptr<kit::Texture> texture);
    void advanceTime(double time) override;
    void dispose() override;

    const std::shared_ptr<kit::Image>& img() const { return _img; }
    double currentTime() const { return _currentTime; }

    int currentFrame = 0;
    bool playing = false;
    bool loop = false;
    bool reverse = false;
    std::shared_ptr<AnimData> animData;

private:
    void showFrame(int frame);
    std::shared_ptr<kit::Image> _img;
    std::vector<std::shared_ptr<kit::Texture>> _frames;
    int _totalFrames = 0;
    int _fps = 25;
    double _secsPerFrame = 0.04;
    double _currentTime = 0;
    double _totalTime = 0;
    bool _disposed = false;
};

}  // namespace framework
