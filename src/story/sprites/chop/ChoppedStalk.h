#pragma once
// The chopping section of the beanstalk: ten stage pictures of a deeper and deeper notch, one shown at a
// time. Each blow shows the next stage; the blow after the last stage sends "complete" (the stalk is felled).
#include <memory>
#include <vector>

#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace story {

class ChoppedStalk : public kit::Sprite {
public:
    static constexpr int STAGES = 10;
    static constexpr int TOTAL_HITS = STAGES - 1;  // blows that advance the stage

    // Takes "chop_0".."chop_9" from the screen's pictures into itself, keeping their positions (so the
    // object sits at its layer's origin); stage 0 shown. A missing picture is logged and left out.
    static std::shared_ptr<ChoppedStalk> create(const DisplayTable& pictures);

    int chopCount() const { return _chopCount; }
    void chop();
    void reset();
    // The pictures belong to the screen: they are detached, not disposed.
    void dispose() override;

    const std::vector<std::shared_ptr<kit::DisplayObject>>& stages() const { return _chopImgs; }

private:
    void show(int stage);

    std::vector<std::shared_ptr<kit::DisplayObject>> _chopImgs;
    int _chopCount = 0;
    int _totalHits = TOTAL_HITS;
};

}  // namespace story
