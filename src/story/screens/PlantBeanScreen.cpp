/*
 * Deals five beans out at random over places, sizes, tilts and hollows, and judges each drop.
 * initScreen creates the beans before the two layout methods, which walk _vBeans. A release either
 * plants the bean, and may then complete the game, or plays a sound and sends it back. Hints come
 * from the idle timer and from a few delayed calls at the start, both through idleHint. Delayed
 * calls hold the screen weakly, so they neither keep it alive nor run on one that is gone.
 */
#include "story/screens/PlantBeanScreen.h"

#include <array>
#include <numbers>
#include <utility>

#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "framework/utils/FrameTimer.h"
#include "framework/utils/Randomise.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"
#include "story/sprites/plant/DragBean.h"

namespace story {

namespace {
const char* const PRESS_KEY = "PlantBeanScreen.press";
const char* const RELEASE_KEY = "PlantBeanScreen.release";
const char* const TIMER_KEY = "PlantBeanScreen.timer";
constexpr double BEAN_ROW = 0.2;              // of the stage height
constexpr double HIGH_HOLLOWS = 5.2 / 8;      // 0.65 of the stage height
constexpr double LOW_HOLLOWS = 6.5 / 8;       // 0.8125 of the stage height
// Seconds after the start; each entry runs one idleHint, so the opening hints follow one another a
// tenth of a second apart.
constexpr std::array<double, 5> STARTUP_GIGGLES = {0.5, 0.6, 0.7, 0.8, 0.9};

std::vector<std::string> giggleIds() {
    std::vector<std::string> ids;
    for (int n = 1; n <= 8; ++n) ids.push_back("giggle" + std::to_string(n));
    return ids;
}
}  // namespace

PlantBeanScreen::PlantBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                 std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)), _rGiggles(giggleIds()) {}

void PlantBeanScreen::initScreen() {
    YarnixScreenBase::initScreen();
    createParticleSystem("gfx", "star");
    _spBeans = kit::Sprite::create();
    addChild(_spBeans);
    createBeans();
    layoutBeans();
    layoutTargets();
    // Touch comes on after both layouts, so a bean cannot be dragged before it has a place and a
    // hollow.
    for (auto& bean : _vBeans) bean->enableTouch(true);

    // The timer is given frames, not seconds: at 30 frames a second the wait would be 5 * 30 =
    // 150.
    _idleTimer = std::make_shared<framework::FrameTimer>(IDLE_SECONDS * framework::Statics::FPS, 0);
    // The callback holds a plain this, so dispose has to end the timer before the screen goes.
    _idleTimer->addEventListener(framework::Events::TIMER, this, TIMER_KEY, [this](kit::Event&) { idleHint(); });
    // Filled from the finished _vBeans, which is why it is an optional and not built in the
    // constructor.
    _idleOrder.emplace(_vBeans);
}

// The number ties a bean's pictures together: bean 3 takes bean3, shadow3, target3, face3 and
// giggle3. The index counts from 1, so bean 3 is _vBeans[2].
void PlantBeanScreen::createBeans() {
    auto picture = [this](const std::string& id) { return item(id); };
    for (int k = 1; k <= BEAN_COUNT; ++k) {
        const std::string n = std::to_string(k);
        auto bean = DragBean::create(picture("bean" + n), picture("shadow" + n), picture("target" + n),
                                     picture("face" + n), picture("giggle" + n));
        bean->index = k;
        bean->setJuggler(juggler);
        bean->setStageWidth(screenW);
        bean->addEventListener(framework::Events::EVT_PRESS, this, PRESS_KEY,
                               [this](kit::Event& e) { onBeanPress(e); });
        bean->addEventListener(framework::Events::EVT_RELEASE, this, RELEASE_KEY,
                               [this](kit::Event& e) { onBeanRelease(e); });
        _spBeans->addChild(bean);
        _vBeans.push_back(bean);
    }
}

// Shuffles sizes, places and tilts separately, so a bean's number says nothing about how it looks
// or where it lies. On a stage 960 wide the places are 160, 320, 480, 640 and 800. There are five
// sizes and six tilts, so one tilt goes unused; a higher BEAN_COUNT would need longer lists, as
// they are indexed by bean.
void PlantBeanScreen::layoutBeans() {
    const double w = screenW, h = screenH;
    std::vector<double> scales = {1, 0.9, 0.8, 0.7, 0.6};
    std::vector<double> xs;
    for (int k = 1; k <= BEAN_COUNT; ++k) xs.push_back(w / 6 * k);
    std::vector<double> tilts;
    for (double degrees : {3, 63, 123, 183, 243, 303}) tilts.push_back(degrees * std::numbers::pi / 180);
    framework::Randomise::fRandomiseContent(scales);
    framework::Randomise::fRandomiseContent(xs);
    framework::Randomise::fRandomiseContent(tilts);
    for (std::size_t i = 0; i < _vBeans.size(); ++i)
        _vBeans[i]->startPosition(xs[i], BEAN_ROW * h, scales[i], tilts[i]);
}

// Spreads the hollows evenly inside a margin. On a 960 x 640 stage the margin is 80 and the step
// 133.3, so x runs from 213.3 to 746.7, with odd places at y 416 and even ones at 520. Height and
// x are shuffled as a pair, which keeps the zig-zag whole.
void PlantBeanScreen::layoutTargets() {
    const double w = screenW, h = screenH;
    const double margin = w / 12;
    const double step = (w - 2 * margin) / 6;
    // Alternately high and low, so the hollows always form a zig-zag, then dealt to the beans at random.
    std::vector<std::pair<double, double>> places;
    for (int k = 1; k <= BEAN_COUNT; ++k)
        places.emplace_back(margin + k * step, (k % 2 == 1 ? HIGH_HOLLOWS : LOW_HOLLOWS) * h);
    framework::Randomise::fRandomiseContent(places);
    for (std::size_t i = 0; i < _vBeans.size(); ++i) _vBeans[i]->targetPosition(places[i].first, places[i].second);
}

void PlantBeanScreen::startScreen() {
    YarnixScreenBase::startScreen();
    if (isDisposed() || !juggler) return;
    if (_idleTimer) {
        juggler->add(_idleTimer);
        _idleTimer->start();
    }
    std::weak_ptr<PlantBeanScreen> weak = std::static_pointer_cast<PlantBeanScreen>(sharedFromThis());
    for (double at : STARTUP_GIGGLES)
        juggler->delayCall([weak] { if (auto s = weak.lock()) s->idleHint(); }, at);
}

void PlantBeanScreen::playNextGiggle() {
    if (auto id = _rGiggles.next()) playSndById(*id);
}

void PlantBeanScreen::idleHint() {
    playNextGiggle();
    if (!_idleOrder) return;
    // Two tests: the list may have no next item, and the item itself may be a null pointer.
    if (auto bean = _idleOrder->fNextItem(); bean && *bean) (*bean)->jiggle();
}

int PlantBeanScreen::placedCount() const {
    int n = 0;
    for (const auto& bean : _vBeans)
        if (bean->isComplete()) ++n;
    return n;
}

void PlantBeanScreen::onBeanPress(kit::Event&) {
    if (_idleTimer) _idleTimer->reset();
    playSndById("press");
    playNextGiggle();
}

void PlantBeanScreen::onBeanRelease(kit::Event& event) {
    if (_idleTimer) _idleTimer->reset();
    auto* bean = dynamic_cast<DragBean*>(event.currentTarget());
    if (!bean) return;
    if (bean->isHit()) {
        // Snapping comes before the count so that this bean is included: the third one planted
        // plays correct_3, and checkComplete sees the fifth.
        bean->snap();
        playSndById("correct_" + std::to_string(placedCount()));
        bean->jiggle();
        particleFX(*bean);
        checkComplete();
        return;
    }
    // The first bean found under the dropped one decides between the two sounds. Both cases end in
    // restore.
    const DragBean* hit = nullptr;
    for (const auto& other : _vBeans) {
        if (other->checkHit(*bean)) {
            hit = other.get();
            break;
        }
    }
    if (hit) {
        playSndById("wrong");
        kit::trace("BEAN ", bean->index, " HIT BEAN ", hit->index, "!");
    } else {
        playSndById("miss");
    }
    bean->restore();
}

void PlantBeanScreen::checkComplete() {
    if (placedCount() < BEAN_COUNT) return;
    kit::trace("game over!");
    playSndById("complete");
    // Touch goes off at once, so no bean can be picked up during the second before the completion.
    for (auto& bean : _vBeans) bean->enableTouch(false);
    if (!juggler) return;
    std::weak_ptr<PlantBeanScreen> weak = std::static_pointer_cast<PlantBeanScreen>(sharedFromThis());
    juggler->delayCall([weak] { if (auto s = weak.lock()) s->screenCompleted(); }, COMPLETE_DELAY);
}

void PlantBeanScreen::onReplay(kit::Event* event) {
    if (isDisposed()) return;
    kit::trace("onReplay - PlantBeanScreen");
    // Flights home, the pending completion and the start-up giggles not yet run are dropped; the idle timer,
    // the emitter and a shake under way go on.
    if (juggler) {
        juggler->removeDelayedCalls();
        for (auto& bean : _vBeans) juggler->removeTweens(bean.get());
    }
    // Runs after the tweens are removed, because a flight still under way could go on moving a
    // bean that has just been reset. The layout methods are not called again here.
    for (auto& bean : _vBeans) bean->reset();
    YarnixScreenBase::onReplay(event);
}

void PlantBeanScreen::dispose() {
    if (isDisposed()) return;
    if (_spBeans) {
        removeChild(_spBeans);
        for (auto& bean : _vBeans) {
            bean->enableTouch(false);
            bean->dispose();
        }
        _spBeans.reset();
    }
    // Ended here because its listener points at this screen. The pointer is kept until the juggler
    // has let go of the timer too.
    if (_idleTimer) {
        _idleTimer->dispose();
        if (juggler) juggler->remove(_idleTimer.get());
        _idleTimer.reset();
    }
    _vBeans.clear();
    _rGiggles.dispose();
    if (_idleOrder) _idleOrder->fDispose();
    _idleOrder.reset();
    YarnixScreenBase::dispose();
}

}  // namespace story
