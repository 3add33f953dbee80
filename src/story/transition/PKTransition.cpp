/*
 * Builds the story's transitions from transition data. The load icon is prepared once, in the
 * constructor, and each load transition made later borrows that same image.
 */
#include "story/transition/PKTransition.h"

#include "framework/app/AppData.h"
#include "framework/app/MainClock.h"
#include "framework/screendata/TransitionData.h"
#include "framework/transitions/FadeTransition.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/transition/LoadTransition.h"

namespace story {

PKTransition::PKTransition(const std::shared_ptr<kit::Texture>& loadIcon) {
    if (!loadIcon) {
        kit::trace("PKTransition > no load_icon texture: loading transitions show no icon");
        return;
    }
    _loadImg = kit::Image::create(loadIcon);
    // With the pivot in the picture's middle, the stage position below places its centre. The
    // stage size is read once, here, so it has to be set before construction.
    _loadImg->setPivotX(_loadImg->width() / 2);
    _loadImg->setPivotY(_loadImg->height() / 2);
    const auto& app = framework::AppData::inst();
    _loadImg->setPosition(app.stageW() / 2.0, app.stageH() / 2.0);
}

std::shared_ptr<framework::ITransition> PKTransition::createTransition(
    const std::shared_ptr<framework::TransitionData>& data) {
    if (!data) return nullptr;
    if (data->transitionType() == TYPE_LOAD) return LoadTransition::create(data, framework::MainClock::get(), _loadImg);
    if (data->transitionType() == framework::TransitionData::TYPE_FADE)
        return framework::FadeTransition::create(data, framework::MainClock::get());
    // An unknown type gives null, as missing data does, so a caller has to check the result.
    return nullptr;
}

}  // namespace story
