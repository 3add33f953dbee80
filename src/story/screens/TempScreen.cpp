/*
 * Shows celebration characters one after another. initScreen() collects the mascots and the egg in
 * one shuffled list, onBonesTextureParsed() adds the chicken once its skeleton is there, and each
 * timer tick activates the list's next member. The timer sits in the juggler from the beginning,
 * and startScreen() starts it.
 */
#include "story/screens/TempScreen.h"

#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/sprites/raining_coins/celebration/EggRun.h"
#include "story/sprites/raining_coins/celebration/HappyPomkin.h"

namespace story {

namespace {
const char* const KEY = "TempScreen";
const char* const COLOURS[] = {"pink", "purple", "green", "red", "yellow", "blue"};
}  // namespace

TempScreen::TempScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

void TempScreen::initScreen() {
    YarnixScreenBase::initScreen();
    // In layout mode _timer stays null and _built false, which startScreen() and
    // onBonesTextureParsed() check.
    if (layoutMode()) return;
    // Common ground line of the mascots and the egg: 718 on a stage 768 high.
    _charY = screenH - 50;
    _timer = std::make_shared<framework::PassiveTimer>(PERIOD);
    std::weak_ptr<TempScreen> weak = std::static_pointer_cast<TempScreen>(sharedFromThis());
    _timer->addEventListener(framework::Events::TIMER, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onTimer();
    });
    if (juggler) juggler->add(_timer);

    const DisplayTable table = toDisplayTable(images);
    for (const char* colour : COLOURS) {
        // A colour without a body picture is left out, and the parade runs with the rest.
        if (!findItem(table, std::string(colour) + "_body")) continue;
        auto p = HappyPomkin::create(table, colour, juggler, screenW);
        p->closeMouth();
        p->setLook(Pomkin::LOOK_AHEAD);
        // The pivot goes to the foot before the scale is set, so the mascot shrinks towards its
        // foot.
        p->setPivotY(p->height());
        p->setScaleX(POMKIN_SCALE);
        p->setScaleY(POMKIN_SCALE);
        p->setBaseY(_charY);
        p->setX(-60);
        p->setTouchable(false);
        addChild(p);
        _characters.push(p);
    }
    if (auto it = animations.find("egg"); it != animations.end() && it->second) {
        auto egg = it->second;
        egg->setX(-100);
        egg->setY(_charY);
        spImages->addChild(egg);
        egg->stop();
        _characters.push(std::make_shared<EggRun>(egg, juggler, screenW));
    } else {
        kit::trace("TempScreen > missing animation egg: no egg");
    }
    _characters.randomise();
    _built = true;
}

void TempScreen::onBonesTextureParsed(kit::Event& event) {
    YarnixScreenBase::onBonesTextureParsed(event);
    // Guards against an event that comes before the list is built, a repeated one that would add a
    // second chicken, and one after disposal.
    if (!_built || _chicken || isDisposed()) return;
    auto it = skeletons.find("chicken");
    if (it == skeletons.end() || !it->second) return;
    _chicken = std::make_shared<ChickenPopup>(it->second, juggler, screenW, screenH);
    _characters.push(_chicken);
    spImages->addChild(_chicken->sp());
}

void TempScreen::startScreen() {
    if (_timer) _timer->start();
}

void TempScreen::onTimer() {
    // An empty list yields no member, and the tick passes without an act.
    if (auto member = _characters.next()) (*member)->activate();
}

void TempScreen::dispose() {
    if (isDisposed()) return;
    // The timer goes first, so that no tick activates a disposed member.
    if (_timer) {
        if (juggler) juggler->remove(_timer.get());
        _timer->removeListenersOf(this);
        _timer->dispose();
    }
    for (const auto& member : _characters.items())
        if (member) member->dispose();
    _characters.dispose();
    // The chicken is also in _characters and was disposed with it; only this extra pointer is left
    // to drop.
    _chicken = nullptr;
    YarnixScreenBase::dispose();
}

}  // namespace story
