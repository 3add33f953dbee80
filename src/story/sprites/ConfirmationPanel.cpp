/*
 * Fills a panel group with one picture, two buttons and a label borrowed from the caller's tables;
 * create() is the way in, since the constructor alone leaves the group empty.
 */
#include "story/sprites/ConfirmationPanel.h"

namespace story {

std::shared_ptr<ConfirmationPanel> ConfirmationPanel::create(const DisplayTable& images, const DisplayTable& buttons,
                                                             const std::shared_ptr<kit::Juggler>& clock) {
    auto panel = std::make_shared<ConfirmationPanel>(images, buttons, clock);
    panel->build();
    return panel;
}

void ConfirmationPanel::build() {
    double cx = _screenW / 2.0, cy = _screenH / 2.0;
    // Goes in first, so the buttons and the label lie above it.
    addItem(findItem(_images, "confirmation_panel"), cx, cy);
    addItem(findItem(_buttons, "btn_yes"), cx, cy);
    addItem(findItem(_buttons, "btn_no"), cx, cy);
    addItem(findItem(_images, "label"), cx, cy);
}

}  // namespace story
