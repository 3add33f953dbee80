/*
 * Adapts EndLite for use as a title: it sets its own placement name, fits the "buy" button to the
 * language, and clears the request flag when the overlay is dismissed or fails.
 */
#include "story/screens/TitleLite.h"

#include "kit/display/Button.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"

namespace story {

TitleLite::TitleLite(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
    : EndLite(std::move(parent), std::move(data)) {
    _placement = "game_launch";
}

void TitleLite::translate() {
    EndLite::translate();
    const std::string code = locale();
    auto it = buttons.find("buy");
    auto buy = it != buttons.end() ? std::dynamic_pointer_cast<kit::Button>(it->second) : nullptr;
    if (!buy) {
        kit::trace("TitleLite translate > no buy button");
        return;
    }
    // Italian hides the button and needs no picture.
    if (code == "it") {
        buy->setVisible(false);
        return;
    }
    // Only these languages have a picture of their own: "fr" looks for btn_buy_fr, while "de"
    // matches nothing and keeps the button as it is.
    for (const char* c : {"fr", "es", "tr", "ru", "ar"}) {
        if (code != c) continue;
        auto atlas = textureAtlases.find("title");
        auto texture = atlas != textureAtlases.end() && atlas->second ? atlas->second->getTexture("btn_buy_" + code)
                                                                      : nullptr;
        if (!texture) {
            kit::trace("TitleLite translate > no picture btn_buy_", code, ": the English one stays");
            return;
        }
        // Both states get the picture, or a press would bring back the previous one.
        buy->setUpTexture(texture);
        buy->setDownTexture(texture);
    }
}

void TitleLite::onContentDismissed(const std::string& notice) {
    kit::trace("onContentDismissed ", notice);
    _bRequested = false;  // the title stays and both buttons keep working
}

void TitleLite::onContentFailed(const std::string& notice) {
    kit::trace("onContentFailed ", notice);
    // Cleared as after a dismissal, so a failure does not leave the request marked as running.
    _bRequested = false;
}

}  // namespace story
