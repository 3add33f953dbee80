/*
 * Runs a title-style end screen whose continue button puts a cross-promotion overlay between
 * itself and the next screen. Building first fits the landscape to the stage, then subscribes to
 * the client's two notices, which both lead to the same exit. One flag marks a request still
 * waiting for its notice; the other shuts the screen to further presses and notices once it is
 * leaving.
 */
#include "story/screens/EndLite.h"

#include "framework/sprites/ClickImg.h"
#include "kit/core/Event.h"
#include "kit/runtime/Log.h"
#include "kit/services/CrossPromoClient.h"
#include "story/DocAndroidLite.h"

namespace story {

EndLite::EndLite(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
    : TitleScreen(std::move(parent), std::move(data)) {
    registerHandler("onContinueBtn", &EndLite::onContinueBtn);
}

namespace {
constexpr double LANDSCAPE_W = 512, LANDSCAPE_H = 384;  // the stage the landscape is drawn for
}  // namespace

void EndLite::initScreen() {
    TitleScreen::initScreen();
    fitLandscape();
}

void EndLite::fitLandscape() {
    // The margin comes from the drawn stage: a cloud 480 wide leaves (512 - 480) / 2 = 16 a side,
    // so a stage 600 wide stretches it to 568 at x 16. A cloud wider than 512 gives a negative
    // margin and is left as it is.
    if (auto cloud = images.find("cloud_1"); cloud != images.end() && cloud->second) {
        const double margin = (LANDSCAPE_W - cloud->second->width()) / 2;
        if (margin >= 0 && cloud->second->width() < screenW - 2 * margin) {
            cloud->second->setWidth(screenW - 2 * margin);
            cloud->second->setX(margin);
        }
    }
    // A stage 484 high moves each listed picture down by 100; one of 384 or less moves nothing.
    // Pictures the description does not have are skipped.
    const double drop = screenH - LANDSCAPE_H;
    if (drop <= 0) return;
    for (const char* id : {"main_stem", "left_branch", "right_branch", "cat", "chicken", "big_bean", "bird"}) {
        auto it = images.find(id);
        if (it != images.end() && it->second) it->second->setY(it->second->y() + drop);
    }
}

void EndLite::afterBuild() {
    TitleScreen::afterBuild();
    // A client put in through setClient() before the build is kept.
    if (!_client) _client = DocAndroidLite::crossPromotion();
    if (!_client) return;
    // The listeners hold the screen weakly, so the client does not keep it alive. Passing this as
    // their owner lets dispose() remove both at once.
    std::weak_ptr<EndLite> weak = std::static_pointer_cast<EndLite>(sharedFromThis());
    _client->addEventListener(kit::CrossPromoClient::DISMISSED, this, "onContentDismissed", [weak](kit::Event& e) {
        if (auto self = weak.lock()) self->onNotice(e, false);
    });
    _client->addEventListener(kit::CrossPromoClient::FAILED, this, "onContentFailed", [weak](kit::Event& e) {
        if (auto self = weak.lock()) self->onNotice(e, true);
    });
}

void EndLite::onNotice(kit::Event& event, bool failed) {
    const std::string notice = event.dataAs<std::string>();
    failed ? onContentFailed(notice) : onContentDismissed(notice);
}

void EndLite::onContinueBtn(kit::Event&) {
    if (_bLeaving) return;
    if (locale() == "it") {
        kit::trace("no cross promotion in Italy!");
        goOn();
        return;
    }
    if (_bRequested) return;  // the overlay asked for is still to come or up
    if (!_client || !_client->isSupported()) {
        kit::trace("EndLite > no cross-promotion overlay can be shown: on to the menu");
        goOn();
        return;
    }
    kit::trace("Starting more games placement..");
    // Set before show(), so that a notice arriving during the call itself already counts as an
    // answer to this request.
    _bRequested = true;
    _client->show(_placement);
    kit::trace("requested more games placement.");
}

void EndLite::onContentDismissed(const std::string&) {
    // Only the first notice after this screen's request counts, and none once the screen is leaving.
    if (!_bRequested || _bLeaving) return;
    _bRequested = false;
    goOn();
}

void EndLite::onContentFailed(const std::string& notice) { onContentDismissed(notice); }

void EndLite::goOn() {
    if (_bLeaving) return;
    // Set before nextScreen(), so a call that comes back here while the screen changes ends at the
    // check above.
    _bLeaving = true;
    kit::Event e(kit::Event::TRIGGERED);
    nextScreen(e);
}

void EndLite::dispose() {
    if (_client) _client->removeListenersOf(this);
    _client.reset();
    _bLeaving = true;
    TitleScreen::dispose();
}

}  // namespace story
