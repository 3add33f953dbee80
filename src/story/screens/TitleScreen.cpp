/*
 * Completes the title screen after the base class has built it: fixCloud() lowers the cloud where
 * needed, then translate() adds the title picture for the user's language.
 */
#include "story/screens/TitleScreen.h"

#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/runtime/Log.h"
#include "story/PKData.h"

namespace story {

// Matches the whole code: "fr" gives fr_title, while "de" or "fr_FR" falls back to en_title.
std::string TitleScreen::titleItemId(const std::string& locale) {
    for (const char* code : {"fr", "it", "es", "tr", "ru", "ar"})
        if (locale == code) return locale + "_title";
    return "en_title";
}

std::string TitleScreen::locale() const {
    auto data = userData();
    return data ? data->locale() : "en";
}

void TitleScreen::initScreen() {
    YarnixScreenBase::initScreen();
    fixCloud();
    translate();
}

void TitleScreen::fixCloud() {
    auto it = images.find("cloud_1");
    if (it == images.end() || !it->second) {
        kit::trace("TitleScreen > no cloud_1 picture: the cloud stays as described");
        return;
    }
    auto& cloud = *it->second;
    // Closes a gap below the cloud: with screenH 768, y 500 and height 200 it ends at 700, so y
    // becomes 568.
    if (cloud.y() + cloud.height() < screenH) cloud.setY(screenH - cloud.height());
}

void TitleScreen::translate() {
    const std::string id = titleItemId(locale());
    const auto& items = screenData->images();
    auto it = items.find(id);
    if (it == items.end() || !it->second) {
        kit::trace("TitleScreen translate > no title picture item ", id);
        return;
    }
    createImageFromData(it->second);
}

}  // namespace story
