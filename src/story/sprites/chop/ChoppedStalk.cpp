/*
 * Shows one picture of a row by its index and moves that index on with each blow. create() fills
 * the row, chop() raises _chopCount up to _totalHits and from then on sends the completion event
 * instead, and reset() returns to the first picture.
 */
#include "story/sprites/chop/ChoppedStalk.h"

#include "kit/core/Event.h"
#include "kit/runtime/Log.h"

namespace story {

std::shared_ptr<ChoppedStalk> ChoppedStalk::create(const DisplayTable& pictures) {
    auto stalk = std::make_shared<ChoppedStalk>();
    for (int i = 0; i < STAGES; ++i) {
        const std::string id = "chop_" + std::to_string(i);
        auto pic = findItem(pictures, id);
        if (!pic) {
            kit::trace("ChoppedStalk > missing picture: ", id);
            // The empty slot keeps index and stage equal: chop_5 stays at 5 even when chop_4 is
            // missing.
            stalk->_chopImgs.push_back(nullptr);
            continue;
        }
        stalk->addChild(pic);
        stalk->_chopImgs.push_back(pic);
    }
    stalk->show(0);
    return stalk;
}

void ChoppedStalk::show(int stage) {
    for (int i = 0; i < static_cast<int>(_chopImgs.size()); ++i)
        if (const auto& pic = _chopImgs[static_cast<std::size_t>(i)]) pic->setVisible(i == stage);
}

void ChoppedStalk::chop() {
    // Blows 1 to 9 show stages 1 to 9; the tenth sends the event.
    if (_chopCount < _totalHits) {
        ++_chopCount;
        show(_chopCount);
        return;
    }
    auto keep = sharedFromThis();  // a listener may take the stalk off the screen
    dispatchEventWith(kit::Event::COMPLETE);
}

void ChoppedStalk::reset() {
    _chopCount = 0;
    show(0);
}

void ChoppedStalk::dispose() {
    if (isDisposed()) return;
    removeChildren();
    _chopImgs.clear();
    kit::Sprite::dispose();
}

}  // namespace story
