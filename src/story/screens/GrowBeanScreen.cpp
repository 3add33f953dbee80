/*
 * Builds the bean game and links its pieces through events. A beat from a bean sends a pooled note
 * flying from its mouth, and when a note ends the screen looks for a bean with a sparkle due. That
 * sparkle either moves the sprout one step or, once no presses are left, wakes the mega bean,
 * whose smile fades in before it sings and the screen completes. The press counts live in the
 * beans themselves, so the screen adds them up when it needs them and a replay restores them by
 * resetting the beans.
 */
#include "story/screens/GrowBeanScreen.h"

#include <algorithm>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/motion/Jiggler.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/grow/GrowBean.h"
#include "story/sprites/grow/Note.h"
#include "story/sprites/grow/NotePool.h"
#include "story/sprites/grow/Sprout.h"

namespace story {

namespace {
const char* const KEY = "GrowBeanScreen";
constexpr double SING_FADE = 1;

// An offset from the stage centre in scene units, keyed by the bean's name. On a 512 x 384 stage
// with the scene at y 0 the centre is 256, 192, so the notes of bean_1 fly to 346, 132.
struct TargetOffset {
    const char* bean;
    double dx, dy;
};
constexpr TargetOffset TARGETS[] = {
    {"bean_1", 90, -60}, {"bean_2", 60, 10}, {"bean_3", 0, 25}, {"bean_4", -60, 20}, {"bean_5", -90, -60},
};
constexpr int HORIZONTAL_BEAN = 2;  // the bean below the mega bean: its notes wobble sideways
}  // namespace

GrowBeanScreen::GrowBeanScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                               std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

GrowBeanScreen::~GrowBeanScreen() = default;


// An entry that exists but holds null counts as missing too. Callers must be ready for a null
// result.
std::shared_ptr<kit::DisplayObject> GrowBeanScreen::picture(const std::string& id) const {
    auto it = images.find(id);
    if (it == images.end() || !it->second) {
        kit::trace("GrowBeanScreen > missing picture ", id);
        return nullptr;
    }
    return it->second;
}

void GrowBeanScreen::initScreen() {
    YarnixScreenBase::initScreen();
    // In layout mode none of the game's pieces are built, so the members below stay null and the
    // other methods check them before use.
    if (layoutMode()) return;
    fitSceneToStage();

    _pressSfx = framework::RandomList<std::string>({"click1", "click2", "click3"});
    _ahhSfx = framework::RandomList<std::string>({"ahh_1", "ahh_2", "ahh_3", "ahh_4", "ahh_5"});
    _rumbleSfx = framework::RandomList<std::string>({"rumble1", "rumble2", "rumble3"});
    _singSfx = framework::RandomList<std::string>({"sing1", "sing2", "sing3", "sing4", "sing5"});

    const DisplayTable pictures = toDisplayTable(images);
    int steps = 0;
    for (int i = 0; i < _nBeans; ++i) {
        auto bean = GrowBean::create(pictures, i, juggler);
        // Beans are pushed in loop order, so i is also the bean's index in _vBeans. The lambda
        // holds a bare this, which is why dispose removes these listeners before it lets the beans
        // go.
        bean->addEventListener(framework::Events::EVT_ACTIVATE, this, KEY, [this, i](kit::Event&) { onBeanBeat(i); });
        bean->addEventListener(framework::Events::EVT_CLICK, this, KEY, [this, i](kit::Event&) { onBeanClick(i); });
        spImages->addChild(bean);
        bean->setMouthPos();
        // Adds up the presses before the first tap. The sprout is given this total, and later each
        // step passes it the number still left.
        steps += bean->presses();
        _vBeans.push_back(bean);
    }

    _sprout = std::make_shared<Sprout>(picture("sprout"), picture("mega_sprout"), steps);

    _megaImg = picture("mega_bean");
    _megaSmile = picture("mega_bean_smile");
    _megaSing = picture("mega_bean_sing");
    _spMegaBean = kit::Sprite::create();
    // The depth has to be read before the picture moves into the new sprite, so that the sprite
    // can take its place among the other pictures. A mega bean that is missing or lies in another
    // container puts the sprite on top.
    const int depth = _megaImg && _megaImg->parent() == spImages.get() ? spImages->getChildIndex(_megaImg.get())
                                                                       : spImages->numChildren();
    spImages->addChildAt(_spMegaBean, depth);
    for (const auto& part : {_megaImg, _megaSmile, _megaSing})
        if (part) _spMegaBean->addChild(part);
    _jiggler = framework::Jiggler::create(_spMegaBean);

    auto atlas = textureAtlases.find("bg");
    if (atlas == textureAtlases.end()) kit::trace("GrowBeanScreen > missing atlas bg");
    _notePool = NotePool::create(atlas == textureAtlases.end() ? nullptr : atlas->second);
    _notePool->addEventListener(framework::Events::EVT_ACTIVATE, this, KEY, [this](kit::Event&) { onNoteEnd(); });

    // the stage centre, in the scene's units
    const double cx = screenW / 2.0;
    // The scene shrinks about the stage's middle across, so screenW / 2 is the same in both units,
    // but the height must be converted. On a 480 x 270 stage the scale is 0.703125 and y is 0,
    // which gives 135 / 0.703125 = 192.
    const double cy = (screenH / 2.0 - spImages->y()) / _sceneScale;
    for (const auto& t : TARGETS) _dTargets[t.bean] = kit::Point{cx + t.dx, cy + t.dy};

    createParticleSystem("bg", "star");
}

void GrowBeanScreen::fitSceneToStage() {
    // The scene is laid out from the top of a 512 x 384 stage: on a shorter or narrower stage (a wide phone's
    // 480 x 270) it shrinks about the stage's middle so that every bean stays in reach.
    _sceneScale = std::min({1.0, screenW / 512.0, screenH / 384.0});
    if (_sceneScale >= 1.0) return;
    spImages->setScale(_sceneScale);
    // Centres the shrunken scene. At 480 x 270 and scale 0.703125, x becomes 240 * 0.296875 =
    // 71.25, while y is 0 because 384 * 0.703125 fills the height exactly.
    spImages->setPosition(screenW / 2.0 * (1 - _sceneScale), (screenH - 384 * _sceneScale) / 2.0);
    // the front soil still runs from edge to edge of the stage
    if (auto soil = images.find("soil_front"); soil != images.end() && soil->second) {
        // The soil is inside the scaled layer, so its size and place are divided by the scale to
        // cancel it. At 480 x 270 it gets a width of about 682.7 and an x of about -101.3.
        soil->second->setWidth(screenW / _sceneScale);
        soil->second->setX(-spImages->x() / _sceneScale);
    }
}

// Particles are placed outside the scaled scene, so the point is scaled and shifted first. At 480
// x 270 the scene point 256, 192 becomes 251.25, 135.
void GrowBeanScreen::sparkleAt(double sceneX, double sceneY) {
    particlesAtPt(spImages->x() + sceneX * _sceneScale, spImages->y() + sceneY * _sceneScale);
}

// Gives no value for a name outside TARGETS, and for every name before initScreen fills the map or
// after dispose clears it. onBeanBeat then launches nothing.
std::optional<kit::Point> GrowBeanScreen::noteTarget(const std::string& beanName) const {
    auto it = _dTargets.find(beanName);
    if (it == _dTargets.end()) return std::nullopt;
    return it->second;
}

// Also 0 when there are no beans, as in layout mode or after dispose.
int GrowBeanScreen::tapsLeft() const {
    int left = 0;
    for (const auto& bean : _vBeans) left += bean->presses();
    return left;
}

void GrowBeanScreen::onBeanClick(int index) {
    if (index < 0 || index >= static_cast<int>(_vBeans.size())) return;
    const auto& bean = _vBeans[static_cast<std::size_t>(index)];
    // A bean with no presses left answers with a star burst and a song. The song goes straight to
    // SndMgr, which is also where onReplay fades it by id.
    if (bean->presses() == 0) {
        sparkleAt(bean->x(), bean->y());
        if (auto song = _singSfx.next()) framework::SndMgr::inst().playSndById(*song, true, 1);
        return;
    }
    if (auto click = _pressSfx.next()) playSndById(*click);
    if (auto ahh = _ahhSfx.next()) playSndById(*ahh);
}

void GrowBeanScreen::onBeanBeat(int index) {
    if (!_notePool || index < 0 || index >= static_cast<int>(_vBeans.size())) return;
    const auto& bean = _vBeans[static_cast<std::size_t>(index)];
    auto target = noteTarget(bean->beanName());
    auto note = _notePool->next();
    if (!note || !target) return;
    // The mouth point is used in the scene's units, as is the target, because the note becomes a
    // child of spImages.
    note->setPosition(bean->ptMouth().x, bean->ptMouth().y);
    spImages->addChild(note);
    note->flyTo(*target, juggler, index == HORIZONTAL_BEAN);
}

void GrowBeanScreen::onNoteEnd() {
    // The event does not tell which bean sent the note, so the first bean with a sparkle due is
    // served and its flag cleared. If two are due, this note serves the lower index and the next
    // note to end serves the other.
    for (const auto& bean : _vBeans) {
        if (!bean->sparkleDue) continue;
        bean->sparkleDue = false;
        megaSparkle();
        return;
    }
}

void GrowBeanScreen::megaSparkle() {
    // Counted when a note lands, not when the bean was tapped. Two sparkles still due after the
    // last tap therefore both find 0 here, and _bAwake lets just the first one wake the mega bean.
    const int left = tapsLeft();
    if (_jiggler) _jiggler->jiggle(juggler);
    if (auto rumble = _rumbleSfx.next()) playSndById(*rumble);
    if (_megaImg) sparkleAt(_megaImg->x(), _megaImg->y() - _megaImg->height() / 2);
    if (left == 0) {
        wakeMegaBean();
    } else if (_sprout && juggler) {
        juggler->add(_sprout->step(left));
    }
}

void GrowBeanScreen::wakeMegaBean() {
    if (_bAwake) return;
    _bAwake = true;
    kit::trace("GrowBeanScreen > the mega bean wakes");
    // Without a smile picture or a juggler there is nothing to fade, so the ending starts at once
    // and the game can still complete.
    if (!_megaSmile || !juggler) {
        onMegaSmile();
        return;
    }
    // Made transparent before it is shown, otherwise the smile would appear at full strength
    // during the delay.
    _megaSmile->setAlpha(0);
    _megaSmile->setVisible(true);
    auto fade = juggler->tween(_megaSmile, SMILE_FADE);
    fade->fadeTo(1);
    fade->setDelay(SMILE_DELAY);
    // The tween belongs to the juggler and may outlast the screen, so it holds a weak pointer. The
    // song starts 2 seconds after waking: 1 of delay and 1 of fade.
    std::weak_ptr<GrowBeanScreen> weak = std::static_pointer_cast<GrowBeanScreen>(sharedFromThis());
    fade->setOnComplete([weak] {
        if (auto screen = weak.lock()) screen->onMegaSmile();
    });
}

void GrowBeanScreen::onMegaSmile() {
    if (isDisposed()) return;
    kit::trace("GrowBeanScreen > the mega bean sings");
    if (_megaSing) _megaSing->setVisible(true);
    if (_megaSmile) _megaSmile->setVisible(false);
    playSndById("sing_deep");
    if (_sprout && juggler) juggler->add(_sprout->megaSprout(MEGA_SPROUT_SECS));
    if (_jiggler) _jiggler->jiggle(juggler, WAKE_JIGGLE);
    // The 3 second delay is slightly longer than the 2.9 seconds of the mega sprout's growth, so
    // the growth can end before the screen completes.
    screenCompleted(COMPLETE_DELAY);
}

void GrowBeanScreen::onReplay(kit::Event* event) {
    if (!layoutMode()) {
        for (const char* id : {"ahh_1", "ahh_2", "ahh_3", "ahh_4", "ahh_5", "sing_deep"}) stopSndById(id);
        for (const auto& bean : _vBeans) bean->reset();
        if (_notePool) _notePool->reset();
        for (const char* id : {"sing1", "sing2", "sing3", "sing4", "sing5"})
            framework::SndMgr::inst().fadeSnd(id, SING_FADE);
        if (_sprout) {
            _sprout->reset();
            if (juggler) juggler->removeTweens(_sprout->sprout().get());
        }
        if (_megaSmile) {
            // A replay during the fade must cancel it, or its completion would call onMegaSmile
            // and end the new game before it was played.
            if (juggler) juggler->removeTweens(_megaSmile.get());
            _megaSmile->setVisible(false);
        }
        if (_megaSing) _megaSing->setVisible(false);
        _bAwake = false;
    }
    YarnixScreenBase::onReplay(event);
}

// A second call does nothing. Listeners come off each piece before it is disposed, so no event
// from it can reach a half-dismantled screen.
void GrowBeanScreen::dispose() {
    if (isDisposed()) return;
    if (_megaSmile && juggler) juggler->removeTweens(_megaSmile.get());
    for (const auto& bean : _vBeans) {
        bean->removeListenersOf(this);
        bean->dispose();
    }
    _vBeans.clear();
    _pressSfx.dispose();
    _ahhSfx.dispose();
    _rumbleSfx.dispose();
    _singSfx.dispose();
    if (_jiggler) _jiggler->dispose();
    _jiggler.reset();
    if (_notePool) {
        _notePool->removeListenersOf(this);
        _notePool->dispose();
    }
    _notePool.reset();
    if (_sprout) {
        if (juggler) juggler->removeTweens(_sprout->sprout().get());
        _sprout->dispose();
    }
    _sprout.reset();
    _dTargets.clear();
    _megaImg.reset();
    _megaSmile.reset();
    _megaSing.reset();
    _spMegaBean.reset();
    // The base class goes last because the steps above still use the inherited juggler.
    YarnixScreenBase::dispose();
}

}  // namespace story
