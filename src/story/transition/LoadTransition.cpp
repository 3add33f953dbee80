/*
 * Covers the screen with a white fade that carries an icon handed in by the caller and a loading
 * picture in the user's language. create() builds it from back to front: the quad, the icon, then
 * the picture. The fading comes from FadeTransition, and its completion is passed on as
 * EVT_COMPLETE.
 */
#include "story/transition/LoadTransition.h"

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"
#include "story/PKData.h"

namespace story {

LoadTransition::LoadTransition(std::shared_ptr<framework::TransitionData> data,
                               std::shared_ptr<kit::Juggler> juggler, std::shared_ptr<kit::Image> icon)
    : FadeTransition(std::move(data), std::move(juggler)), _icon(std::move(icon)) {}

std::shared_ptr<LoadTransition> LoadTransition::create(std::shared_ptr<framework::TransitionData> data,
                                                       std::shared_ptr<kit::Juggler> juggler,
                                                       std::shared_ptr<kit::Image> icon) {
    auto t = std::make_shared<LoadTransition>(std::move(data), std::move(juggler), std::move(icon));
    t->initQuad();
    if (t->_icon) t->addChild(t->_icon);
    t->loadingTxt();
    return t;
}

std::string LoadTransition::loadingTextureName(const std::string& locale) {
    // Codes are compared whole: "fr" gives loading_fr, while "de" or "fr_CA" falls back to
    // loading_en.
    for (const char* code : {"fr", "it", "es", "tr", "ru", "ar"})
        if (locale == code) return "loading_" + locale;
    return "loading_en";
}

void LoadTransition::initQuad() {
    _color = 0xFFFFFF;  // whatever the transition item's colour says
    FadeTransition::initQuad();
}

void LoadTransition::loadingTxt() {
    auto data = framework::AppData::inst().userDataAs<PKData>();
    const std::string name = loadingTextureName(data ? data->locale() : "en");
    auto atlas = data ? data->loadAtlas : nullptr;
    // Missing user data, atlas or texture all end in a null texture, and the cover then works
    // without the picture.
    auto texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) {
        kit::trace("LoadTransition > no loading picture: ", name);
        return;
    }
    _loadingImg = kit::Image::create(texture);
    const auto& app = framework::AppData::inst();
    // Each half is cut to a whole number before subtracting, so the picture lands on whole
    // coordinates: stage 1025 and width 301 give 512 - 150 = 362.
    _loadingImg->setPosition(static_cast<int>(app.stageW() / 2) - static_cast<int>(_loadingImg->width() / 2),
                             static_cast<int>(app.stageH() / 2) - static_cast<int>(_loadingImg->height() / 2));
    addChild(_loadingImg);
}

void LoadTransition::onTransitionComplete() { dispatchEventWith(framework::Events::EVT_COMPLETE); }

// An icon that already has another parent stays there, so a cover disposed late does not pull it
// off the next one.
void LoadTransition::dispose() {
    if (isDisposed()) return;
    // The icon is the factory's: it only leaves this cover, ready for the next one.
    if (_icon && _icon->parent() == this) removeChild(_icon);
    _icon.reset();
    FadeTransition::dispose();
    _loadingImg.reset();
}

}  // namespace story
