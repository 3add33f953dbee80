#include "story/screens/WaterBeanScreen.h"

#include <algorithm>

#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ClickImg.h"
#include "framework/utils/FrameTimer.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/water/TunnelData.h"
#include "story/sprites/water/WaterBean.h"
#include "story/sprites/water/WaterTunnel.h"
#include "story/sprites/water/WateringCan.h"

namespace story {

namespace {
const char* const KEY = "WaterBeanScreen";
constexpr double SPOUT_FIXED_Y = 22;  // the stream frames are empty above this line
constexpr double WATER_LOOP_FADE = 0.5;
}  // namespace

WaterBeanScreen::WaterBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                 std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

WaterBeanScreen::~WaterBeanScreen() = default;


void WaterBeanScreen::initScreen() {
    YarnixScreenBase::initScreen();
    giggles = framework::RandomList<std::string>(
        {"giggle1", "giggle2", "giggle3", "giggle4", "giggle5", "giggle6", "giggle7", "giggle8"});
    _sfxFilled = framework::RandomList<std::string>({"replenished_1", "replenished_2", "replenished_3", "replenished_4"});

    const DisplayTable pictures = toDisplayTable(images);
    for (int i = 0; i < _nBeans; ++i) {
        auto bean = WaterBean::create(pictures, i, juggler);
        bean->addEventListener(framework::Events::EVT_PRESS, this, KEY, [this](kit::Event&) {
            if (auto id = giggles.next()) playSndById(*id);
        });
        spImages->addChild(bean);
        _vBeans.push_back(bean);
    }
    if (layoutMode()) return;

    auto tunnels = images.find("tunnels");
    if (tunnels != images.end() && tunnels->second)
        WaterTunnel::rect = tunnels->second->getBounds(this);
    else
        kit::trace("WaterBeanScreen > missing picture tunnels");
    for (int id = 0; id < TunnelData::TUNNELS; ++id) {
        auto tunnel = WaterTunnel::create(pictures, TunnelData::getTunnelData(id).value_or(std::vector<kit::Point>{}),
                                          id, juggler);
        tunnel->addEventListener(framework::Events::EVT_COMPLETE, this, KEY, [this, id](kit::Event&) {
            onTunnelComplete(id);
        });
        _vTunnels.push_back(tunnel);
    }

    _spWateringCan = WateringCan::create(pictures);
    spImages->addChild(_spWateringCan);
    _spWateringCan->addEventListener(framework::Events::EVT_PRESS, this, KEY, [this](kit::Event&) { onCanPress(); });
    _spWateringCan->addEventListener(framework::Events::EVT_RELEASE, this, KEY,
                                     [this](kit::Event&) { onCanRelease(); });
    juggler->add(_spWateringCan);

    auto find = [this](const char* id) -> std::shared_ptr<framework::Animation> {
        auto it = animations.find(id);
        if (it == animations.end() || !it->second) {
            kit::trace("WaterBeanScreen > missing animation ", id);
            return nullptr;
        }
        return it->second;
    };
    _spout = find("spout");
    _splash = find("splash");
    if (_splash) {
        _nSplashY = _splash->y();
        _splash->setPivotX(_splash->width() / 2);
    }

    idleTimer = std::make_shared<framework::FrameTimer>(5 * framework::Statics::FPS, 0);
    idleTimer->addEventListener(framework::Events::TIMER, this, KEY, [this](kit::Event&) { onIdleTimer(); });
    idleBeans = framework::RandomList<std::shared_ptr<WaterBean>>(_vBeans);

    createParticleSystem("gfx", "star");
    layoutFix();
}

void WaterBeanScreen::layoutFix() {
    auto grass = images.find("grass");
    if (grass == images.end() || !grass->second || grass->second->width() >= screenW) return;
    grass->second->setWidth(screenW);
    grass->second->setX(0);
    if (!bgImage || bgImage->scaleX() <= 1) return;
    const double scale = bgImage->scaleX();
    const double mid = screenH / 2.0;
    std::vector<std::string> ids = {"grass", "hole_1", "hole_2", "hole_3", "hole_4", "hole_5"};
    for (const auto& id : ids) {
        auto it = images.find(id);
        if (it != images.end() && it->second) it->second->setY(mid + (it->second->y() - mid) * scale);
    }
}

void WaterBeanScreen::startScreen() {
    YarnixScreenBase::startScreen();
    if (layoutMode() || !idleTimer) return;
    juggler->add(idleTimer);
    idleTimer->start();
}

void WaterBeanScreen::advanceTime(double time) {
    if (!_bDragging || !_spWateringCan || !_splash) return;
    placeStream();
    const double x = _splash->x();
    for (const auto& tunnel : _vTunnels) tunnel->waterX(x, time);
}

void WaterBeanScreen::onCanPress() {
    pickUp();
}

void WaterBeanScreen::onCanRelease() {
    putDown();
}

void WaterBeanScreen::pickUp() {
    placeStream();
    for (const auto& anim : {_spout, _splash}) {
        if (!anim) continue;
        anim->setVisible(true);
        anim->play();
    }
    _bDragging = true;
    framework::SndMgr::inst().playSndById("water_loop", true, 1);
}

void WaterBeanScreen::putDown() {
    for (const auto& anim : {_spout, _splash}) {
        if (!anim) continue;
        anim->setVisible(false);
        anim->stop();
    }
    _bDragging = false;
    framework::SndMgr::inst().fadeSnd("water_loop", WATER_LOOP_FADE);
}

// The stream hangs from the spout's tip to the splash: the top of its frames (empty down to SPOUT_FIXED_Y)
// is set so that line stays at the tip whatever the stretch, and it reaches 10 units into the splash.
void WaterBeanScreen::placeStream() {
    if (!_spWateringCan) return;
    const int flip = _spWateringCan->flip();
    if (_splash) _splash->setX(_spWateringCan->splashX());
    if (!_spout) return;
    if (_spout->scaleX() != flip) _spout->setScaleX(flip);
    _spout->setX(_spWateringCan->spoutX());
    const double top =
        _spWateringCan->y() - _spWateringCan->spoutOffsetY() + SPOUT_FIXED_Y * (1 - _spout->scaleY());
    _spout->setY(top);
    _spout->setHeight(std::max(1.0, _nSplashY + 10 - top));
}

void WaterBeanScreen::onTunnelComplete(int id) {
    if (id < 0 || id >= static_cast<int>(_vBeans.size())) return;
    const auto& bean = _vBeans[static_cast<std::size_t>(id)];
    particleFX(*bean);
    bean->jiggle(true);
    const int full = static_cast<int>(
        std::count_if(_vTunnels.begin(), _vTunnels.end(), [](const auto& t) { return t->isFull(); }));
    if (full >= 1 && full <= _nBeans) playSndById("bean_" + std::to_string(full));
    if (auto sfx = _sfxFilled.next()) playSndById(*sfx);
    if (full == _nBeans) endGame();
}

void WaterBeanScreen::endGame() {
    if (_bGameOver) return;
    _bGameOver = true;
    playSndById("water_drain");
    putDown();
    if (_spWateringCan) {
        _spWateringCan->enableDrag(false);
        _spWateringCan->dropCan();
    }
    for (const auto& tunnel : _vTunnels) tunnel->drain();
    if (!_vTunnels.empty())
        _vTunnels.front()->addEventListener(framework::Events::EVT_STOP, this, KEY, [this](kit::Event&) {
            screenCompleted();
        });
    for (const auto& bean : _vBeans) bean->swell();
}

void WaterBeanScreen::onIdleTimer() {
    if (auto id = giggles.next()) playSndById(*id);
    if (auto bean = idleBeans.next(); bean && *bean) (*bean)->jiggle(false);
}

void WaterBeanScreen::onReplay(kit::Event* event) {
    // A can still held would keep pouring into the emptied tunnels: put it down first.
    if (_bDragging || (_spWateringCan && _spWateringCan->held())) {
        kit::trace("WaterBeanScreen onReplay > the can was held: put down");
        putDown();
        if (_spWateringCan) _spWateringCan->dropCan();
    }
    for (const auto& tunnel : _vTunnels) tunnel->reset();
    for (const auto& bean : _vBeans) bean->reset();
    if (_spWateringCan) _spWateringCan->enableDrag(true);
    _bGameOver = false;
    YarnixScreenBase::onReplay(event);
}

void WaterBeanScreen::dispose() {
    if (isDisposed()) return;
    WaterTunnel::rect.reset();
    for (const auto& tunnel : _vTunnels) {
        tunnel->removeListenersOf(this);
        tunnel->dispose();
    }
    _vTunnels.clear();
    for (const auto& bean : _vBeans) {
        bean->removeListenersOf(this);
        bean->dispose();
    }
    _vBeans.clear();
    if (idleTimer) {
        idleTimer->stop();
        idleTimer->removeListenersOf(this);
        if (juggler) juggler->remove(idleTimer.get());
        idleTimer.reset();
    }
    disposeParticles();
    if (_spWateringCan) {
        _spWateringCan->removeListenersOf(this);
        _spWateringCan->enableDrag(false);
        _spWateringCan->dispose();
        _spWateringCan.reset();
    }
    giggles.dispose();
    _sfxFilled.dispose();
    idleBeans.dispose();
    _spout.reset();
    _splash.reset();
    YarnixScreenBase::dispose();
}

}  // namespace story
