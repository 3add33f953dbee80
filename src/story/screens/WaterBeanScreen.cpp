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
#include "kit/display/Quad.h"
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
constexpr double SCENE_W = 512, SCENE_H = 384;  // the stage the scene is drawn for
constexpr double TUNNELS_Y = 152;                // the tunnels picture's top
constexpr double BG_SOIL_Y = 150;                // where the background's sky gives way to its soil
constexpr double PLAY_MARGIN = 4;                // room kept around the playable items
constexpr std::uint32_t SOIL = 0xc98b4e;         // the tunnels picture's earth
constexpr std::uint32_t SKY_TOP = 0x7cc8ff;      // the background's sky at its top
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

    // the tunnels' bounds in the scene's own units, whatever the scene's scale on the stage
    auto tunnels = images.find("tunnels");
    if (tunnels != images.end() && tunnels->second)
        WaterTunnel::rect = tunnels->second->getBounds(spImages.get());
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
    fitSceneToStage();
}

// The scene is drawn for a 512 x 384 stage. On a stage too short or narrow for it (a wide phone's 480 x 270)
// it shrinks until the can, the holes, the beans and their cavities fit, centred on the stage; what lies
// outside that band (the upper sky, the lowest bends of the tunnels) may be cut. The background is laid so
// its soil line meets the tunnels' top, and plain soil and sky fill the stage beyond the scene.
void WaterBeanScreen::fitSceneToStage() {
    const double w = screenW, h = screenH;
    double top = SCENE_H, bottom = 0;
    std::vector<std::string> ids = {"watering_can"};
    for (int k = 1; k <= _nBeans; ++k) {
        ids.push_back("bean_" + std::to_string(k));
        ids.push_back("bean_water_" + std::to_string(k));
        ids.push_back("hole_" + std::to_string(k));
    }
    for (const auto& id : ids) {
        auto it = images.find(id);
        if (it == images.end() || !it->second) continue;
        const kit::Rectangle b = it->second->getBounds(spImages.get());
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.bottom());
    }
    if (bottom <= top) {
        top = 0;
        bottom = SCENE_H;
    }
    top = std::max(0.0, top - PLAY_MARGIN);
    bottom = std::min(SCENE_H, bottom + PLAY_MARGIN);
    _sceneScale = std::min({1.0, w / SCENE_W, h / (bottom - top)});
    const double s = _sceneScale;
    const double ox = w / 2 * (1 - s);
    // the whole scene when it fits, else the band of what a child plays with
    const double oy = SCENE_H * s <= h ? (h - SCENE_H * s) / 2 : h / 2 - (top + bottom) / 2 * s;
    if (s != 1 || oy != 0) {
        for (const auto& layer : {spImages, spAnimations}) {
            layer->setScale(s);
            layer->setPosition(ox, oy);
        }
    }

    // the grass runs from edge to edge
    if (auto grass = images.find("grass"); grass != images.end() && grass->second) {
        const double left = -ox / s, span = w / s;
        if (grass->second->x() > left || grass->second->x() + grass->second->width() < left + span) {
            grass->second->setWidth(std::max(grass->second->width(), span + 2));
            grass->second->setX(left - 1);
        }
    }
    if (_spWateringCan) _spWateringCan->keepWithin(-ox / s, -oy / s, (w - ox) / s);

    // the tunnels picture's place on the stage
    kit::Rectangle pic{ox + s * (w / 2 - SCENE_W / 2), oy + s * TUNNELS_Y, SCENE_W * s, (SCENE_H - TUNNELS_Y) * s};
    if (auto tunnels = images.find("tunnels"); tunnels != images.end() && tunnels->second)
        pic = tunnels->second->getBounds(this);
    const double ground = oy + s * BG_SOIL_Y;
    int at = bgQuad ? getChildIndex(bgQuad.get()) + 1 : 0;
    if (bgQuad && bgImage) {
        bgQuad->setScale(1);
        const double bw = bgQuad->width(), bh = bgQuad->height();
        if (bw > 0 && bh > 0) {
            const double b = std::max({s, w / bw});
            bgQuad->setScale(b);
            bgQuad->setPosition(w / 2 - bw / 2 * b, ground - BG_SOIL_Y * b);
            if (bgQuad->y() > 0) addFill(at++, 0, 0, w, bgQuad->y() + 1, SKY_TOP);
        }
    }
    // soil beside and below the tunnels picture, from the soil line down
    addFill(at++, 0, ground, pic.x, h - ground, SOIL);
    addFill(at++, pic.right(), ground, w - pic.right(), h - ground, SOIL);
    addFill(at++, pic.x, pic.bottom(), pic.width, h - pic.bottom(), SOIL);
}

void WaterBeanScreen::addFill(int index, double x, double y, double w, double h, std::uint32_t color) {
    if (w <= 0 || h <= 0) return;
    auto fill = kit::Quad::create(w, h, color);
    fill->setPosition(x, y);
    fill->setTouchable(false);
    addChildAt(fill, index);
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
