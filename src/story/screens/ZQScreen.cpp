/*
 * Waits DELAY on the screen's own clock, then calls nextScreen with a COMPLETE event made on the
 * spot, if the screen still exists.
 */
#include "story/screens/ZQScreen.h"

#include "kit/core/Event.h"
#include "kit/core/Juggler.h"

namespace story {

void ZQScreen::startScreen() {
    if (!juggler) return;
    std::weak_ptr<ZQScreen> weak = std::static_pointer_cast<ZQScreen>(sharedFromThis());
    juggler->delayCall(
        [weak] {
            if (auto self = weak.lock()) {
                kit::Event e(kit::Event::COMPLETE);
                self->nextScreen(e);
            }
        },
        DELAY);
}

}  // namespace story
