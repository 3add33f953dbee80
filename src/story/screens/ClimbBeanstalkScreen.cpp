/*
 * Turns taps on leaves, pod and nest into jumps of the climber when the target is near enough in
 * height, and into a hop on the spot when it is not. The jumper answers with events that drive
 * sound volumes, particles and completion, while advanceTime slides spImages so that the climber
 * stays in view. makeLeaves has to run before makePod, which takes a leaf from _vLeaves. The nest
 * arrives on its own, when its skeleton has been parsed, so code that uses _nest allows for null.
 * In layout mode there is no jumper, and the handlers return early.
 */
#include "story/screens/ClimbBeanstalkScreen.h"

#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Image.h"
#include "story/sprites/climb_beanstalk/BeanstalkScene.h"
#include "kit/runtime/Log.h"
#include "story/PKStatics.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/climb_beanstalk/Jumper.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {

namespace {
const char* const KEY = "ClimbBeanstalkScreen";

// Each entry holds ids for image(); a null flower or item means the leaf carries none.
struct LeafParts {
    const char* stem;
    const char* leaf;
    const char* flower;
    const char* item;
};
// Bottom to top: the climb's order.
constexpr LeafParts LEAF_TABLE[ClimbBeanstalkScreen::LEAF_COUNT] = {
    {"stem_1.1", "leaf_1.4", nullptr, "yellow_star"},
    {"stem_1.3", "leaf_1.3", nullptr, nullptr},
    {"stem_1.2", "leaf_1.2", nullptr, nullptr},
    {"stem_1.4", "leaf_1.1", nullptr, "yellow_heart"},
    {"stem_2.4", "leaf_2.4", nullptr, nullptr},
    {"stem_2.5", "leaf_2.5", nullptr, "yellow_fish"},
    {"stem_2.1", "leaf_2.1", nullptr, "blue_fish"},
    {"stem_2.2", "leaf_2.2", "flower_3.4", "blue_star"},
    {"stem_2.3", "leaf_2.3", nullptr, "blue_heart"},
    {"stem_3.2", "leaf_3.2", nullptr, nullptr},
    {"stem_3.3", "leaf_3.3", nullptr, "pink_heart"},
    {"stem_3.1", "leaf_3.1", "flower_3.5", nullptr},
    {"stem_4.1", "leaf_4.1", nullptr, "pink_fish"},
    {"stem_4.5", "leaf_4.6", nullptr, nullptr},
    {"stem_4.4", "leaf_4.5", nullptr, nullptr},
    {"stem_4.7", "leaf_4.8", nullptr, nullptr},
    {"stem_4.6", "leaf_4.7", nullptr, nullptr},
};
// Both are positions in LEAF_TABLE counted from 0: 11 is the entry with leaf_3.1, to which the pod
// is tied, and 15 the one with leaf_4.8, which is shown when the pod is off.
constexpr int POD_LEAF = 11;
constexpr int ALT_LEAF = 15;
}  // namespace

ClimbBeanstalkScreen::ClimbBeanstalkScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                           std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

std::shared_ptr<kit::DisplayObject> ClimbBeanstalkScreen::image(const std::string& id) const { return item(id); }

// Horizontal centre and bottom are switched on, which is the anchoring that the nest's correction
// in onBonesTextureParsed relies on.
std::map<std::string, bool> ClimbBeanstalkScreen::getLayoutConfig() const {
    return {{"hl", false}, {"hc", true}, {"hr", false}, {"vt", false}, {"vc", false}, {"vb", true}};
}

void ClimbBeanstalkScreen::initScreen() {
    YarnixScreenBase::initScreen();
    _podEnabled = PKStatics::POD_ENABLED;

    beanstalk::fitGround(image("ground"), screenW);
    _spClouds = beanstalk::makeClouds(*this, bgImage, [this](const std::string& id) { return image(id); });
    _sfxJump = beanstalk::jumpSounds();
    _sfxCollect = beanstalk::collectSounds();
    _maxJump = MAX_JUMP;
    // This is how far the layer can slide down before the scene's top edge meets the stage's: 1484
    // - 384 = 1100 on a stage 384 high.
    _nCapY = SCENE_HEIGHT - screenH;

    if (screenData->showLayoutInfo()) {
        initLayoutDrag();
        // Marked as finished, the screen leaves the layer alone in advanceTime, so dragging is not
        // overruled by the camera.
        _bFinished = true;
        return;
    }
    makeLeaves();
    makePod();
    createParticleSystem("gfx1", "star");
    // The particles live in the scrolling layer because onJumperCollect places them at the
    // climber's position, which is measured there.
    if (_oParticles) spImages->addChild(_oParticles);
    makeJumper();

    // The timer is only built here; it runs once startScreen has put it into the juggler and
    // started it.
    _startTimer = std::make_shared<framework::PassiveTimer>(HINT_SECONDS, 0);
    std::weak_ptr<ClimbBeanstalkScreen> weak = self();
    _startTimer->addEventListener(framework::Events::TIMER, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock()) s->onHintTimer();
    });
}

void ClimbBeanstalkScreen::initLayoutDrag() {
    beanstalk::dragInLayout(bgImage, self(), spImages, _spClouds, _nCloud, this, KEY);
}

void ClimbBeanstalkScreen::makeLeaves() {
    std::weak_ptr<ClimbBeanstalkScreen> weak = self();
    for (int i = 0; i < LEAF_COUNT; ++i) {
        const auto& parts = LEAF_TABLE[i];
        auto leaf = Leaf::create(image(parts.stem), image(parts.leaf), parts.flower ? image(parts.flower) : nullptr,
                                 parts.item ? image(parts.item) : nullptr, juggler);
        if (!leaf->parent()) spImages->addChild(leaf);
        if (i == ALT_LEAF) leaf->id = _altLeafId;
        // The last entry is the topmost leaf and the goal of the climb.
        if (i == LEAF_COUNT - 1) leaf->isFinal = true;
        // The listener is stored in the leaf itself, so a strong pointer to the leaf would be a
        // cycle.
        std::weak_ptr<Leaf> weakLeaf = leaf;
        leaf->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak, weakLeaf](kit::Event&) {
            auto s = weak.lock();
            auto l = weakLeaf.lock();
            if (s && l) s->onLeafRelease(l);
        });
        _vLeaves.push_back(leaf);
    }
    // The lowest leaf is the one that twangs as a hint until a leaf is tapped.
    _startLeaf = _vLeaves.front();
}

void ClimbBeanstalkScreen::makePod() {
    std::shared_ptr<framework::Animation> anim;
    if (auto it = animations.find("pod"); it != animations.end()) anim = it->second;
    if (!anim) kit::trace("ClimbBeanstalkScreen > missing animation: pod");
    if (anim) spImages->addChild(anim);
    _pod = PeaPod::create(anim, image("pink_star"), _vLeaves[POD_LEAF], juggler);
    if (!_pod->parent()) spImages->addChildAt(_pod, 0);
    std::weak_ptr<ClimbBeanstalkScreen> weak = self();
    _pod->addEventListener(framework::Events::EVT_CLICK, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock()) s->onPodClick();
    });
    // The two set-ups exclude each other. Without the pod, the pod, its sign and its star leave
    // the display and the alternative leaf serves as a step; with it, that leaf is taken off the
    // display but stays in _vLeaves, so resets and disposal still reach it.
    if (!_podEnabled) {
        _pod->removeFromParent();
        if (auto sign = image("sign")) sign->removeFromParent();
        if (auto star = image("pink_star")) star->removeFromParent();
    } else {
        for (const auto& leaf : _vLeaves)
            if (leaf->id == _altLeafId) leaf->removeFromParent();
    }
}

void ClimbBeanstalkScreen::makeJumper() {
    // On a 512 x 384 stage the climber starts at (136, 309).
    _spJumper = Jumper::create(screenW * 0.5 - 120, screenH - 75, toDisplayTable(images), juggler);
    std::weak_ptr<ClimbBeanstalkScreen> weak = self();
    // This ties an event type to a member function through a weak pointer. fn is captured by value
    // because the listener outlives this helper and its references.
    auto on = [&](const std::string& type, void (ClimbBeanstalkScreen::*fn)()) {
        _spJumper->addEventListener(type, this, KEY, [weak, fn](kit::Event&) {
            if (auto s = weak.lock()) ((*s).*fn)();
        });
    };
    on(framework::Events::EVT_COMPLETE, &ClimbBeanstalkScreen::onJumperComplete);
    on(framework::Events::EVT_DEACTIVATE, &ClimbBeanstalkScreen::onJumperDeactivate);
    on(framework::Events::EVT_COLLECT, &ClimbBeanstalkScreen::onJumperCollect);
    on(framework::Events::EVT_UPDATE, &ClimbBeanstalkScreen::onJumperUpdate);
    spImages->addChild(_spJumper);
    // The camera tries to hold the climber 65% of the way down the stage, at 249.6 on a stage 384
    // high.
    _nClimberOffset = 0.65 * screenH;
}

void ClimbBeanstalkScreen::onBonesTextureParsed(kit::Event& event) {
    if (isDisposed()) return;
    YarnixScreenBase::onBonesTextureParsed(event);
    // The base call may have disposed the screen, and the handler may run more than once; the test
    // on _nest keeps a second nest from being built.
    if (isDisposed() || _nest || !spImages) return;
    auto it = skeletons.find("nest");
    if (it == skeletons.end() || !it->second || !it->second->sp()) return;
    _nest = Nest::create(it->second);
    _nest->setName("nest");
    // Its origin is given on the 512 x 384 stage's scene, whose items hang from the stage's bottom centre:
    // on any other stage it moves with its branch.
    _nest->setPosition(_nest->x() + (screenW - 512) / 2.0, _nest->y() + (screenH - 384));
    spImages->addChild(_nest);
    std::weak_ptr<ClimbBeanstalkScreen> weak = self();
    _nest->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock()) s->onNestRelease();
    });
}

void ClimbBeanstalkScreen::startScreen() {
    YarnixScreenBase::startScreen();
    // Layout mode builds neither jumper nor timer, so there is nothing to start.
    if (screenData->showLayoutInfo() || !_spJumper) return;
    if (!juggler->contains(_spJumper.get())) juggler->add(_spJumper);
    _startLeaf->twang(true);
    juggler->add(_startTimer);
    _startTimer->start();
}

void ClimbBeanstalkScreen::onHintTimer() {
    if (_startLeaf) _startLeaf->twang(true);
}

void ClimbBeanstalkScreen::nextJumpSfx() {
    if (auto id = _sfxJump.next()) playSndById(*id);
}

void ClimbBeanstalkScreen::onLeafRelease(const std::shared_ptr<Leaf>& leaf) {
    // A tap on a leaf ends the hints even while the climber is in the air, since this comes before
    // the jumping test.
    if (_startTimer) _startTimer->stop();
    if (!_spJumper || _spJumper->isJumping()) return;
    // Only height counts, not the sideways distance. From 309 a leaf at 150 is 159 away and gets a
    // jump; one at 90 is 219 away and gets a hop on the spot. The limit itself, 210, is already
    // out of range.
    const double d = std::abs(_spJumper->trackingY() - leaf->hitY());
    if (d < _maxJump) {
        // An exact zero means that the climber's tracked height equals the leaf's, so the leaf
        // just swings and the landing sound plays.
        if (d == 0) {
            leaf->twang();
            _spJumper->landSfx();
            kit::trace("you are already on that leaf!");
        } else {
            _spJumper->jumpToLeaf(leaf, spImages);
            nextJumpSfx();
        }
    } else {
        kit::trace("SORRY! that leaf is out of range: ", d, " vs: ", _maxJump);
        nextJumpSfx();
        _spJumper->jumpOnSpot(spImages);
    }
}

void ClimbBeanstalkScreen::onNestRelease() {
    if (!_spJumper || !_nest || _spJumper->isJumping()) return;
    // The nest is measured by its own y, and a tap while the climber is level with it does
    // nothing.
    const double d = std::abs(_spJumper->trackingY() - _nest->y());
    if (d == 0) return;
    if (d < _maxJump) {
        _spJumper->jumpToNest(_nest, spImages);
        nextJumpSfx();
    } else {
        kit::trace("SORRY! that leaf is out of range: ", d, " vs: ", _maxJump);
        nextJumpSfx();
        _spJumper->jumpOnSpot(spImages);
    }
}

void ClimbBeanstalkScreen::onPodClick() {
    if (!_spJumper || !_pod || _spJumper->isJumping()) return;
    const double d = std::abs(_pod->y() - _spJumper->trackingY());
    // The pod must be nearer than a leaf: less than 100 px instead of 210. Out of range it twangs
    // to show that the tap was noticed, and no jump sound is played.
    if (d < _nPodRange) {
        _spJumper->jumpToPod(_pod, spImages);
        nextJumpSfx();
    } else {
        _pod->twang();
        _spJumper->jumpOnSpot(spImages);
    }
}

void ClimbBeanstalkScreen::heightCrossFade() {
    if (!_spJumper) return;
    auto& snd = framework::SndMgr::inst();
    // p is the climber's height above the stage's bottom edge as a share of the scene. At 309 on a
    // stage 384 high it is 75 / 1484, about 0.05, so the ground sound plays at 0.95 and the wind
    // at 0.05; the two add up to 1.
    const double p = (screenH - _spJumper->trackingY()) / SCENE_HEIGHT;
    snd.setVolume("bg_ground", 1 - p);
    snd.setVolume("bg_wind", p);
}

void ClimbBeanstalkScreen::onJumperUpdate() {
    heightCrossFade();
    // Cheeping is heard after hatching and fades in a straight line with distance: 0.5 at the
    // nest, 0.25 at 150 px, silence from 300 px on.
    if (_nest && _nest->hasHatched()) {
        const double d = std::abs(_nest->y() - _spJumper->trackingY());
        framework::SndMgr::inst().setVolume("cheep", d < 300 ? (1 - d / 300) * 0.5 : 0);
    }
}

void ClimbBeanstalkScreen::onJumperCollect() {
    if (!_spJumper) return;
    particlesAtPt(_spJumper->trackingX(), _spJumper->trackingY());
    if (auto id = _sfxCollect.next()) playSndById(*id);
}

void ClimbBeanstalkScreen::onJumperDeactivate() {
    for (const auto& leaf : _vLeaves) leaf->enableTouch(false);
}

void ClimbBeanstalkScreen::onJumperComplete() {
    kit::trace("onGameOver");
    screenCompleted();
}

void ClimbBeanstalkScreen::advanceTime(double time) {
    YarnixScreenBase::advanceTime(time);
    if (_bFinished || !_spJumper || !spImages) return;
    const double y = _spJumper->trackingY();
    // In the layer's coordinates the scene's top edge is at screenH - SCENE_HEIGHT, which is
    // -_nCapY. Once the climber is above it, he is taken out of the juggler and the layer stays
    // where it is.
    if (y < -_nCapY) {
        _bFinished = true;
        juggler->remove(_spJumper.get());
        kit::trace("climbFinished!");
        return;
    }
    // On a stage 384 high, y = 309 gives -59.4, raised to 18; y = -200 gives 449.6 and is kept; y
    // = -1000 gives 1249.6, cut to 1100 so that nothing beyond the scene's top shows.
    double layerY = _nClimberOffset - y;
    if (layerY > _nCapY)
        layerY = _nCapY;
    else if (layerY < _nMinY)
        layerY = _nMinY;
    spImages->setY(layerY);
}

void ClimbBeanstalkScreen::onReplay(kit::Event* event) {
    if (isDisposed()) return;
    kit::trace("onReplay - ClimbBeanstalkScreen");
    if (_spJumper && spImages) {
        spImages->addChild(_spJumper);
        _spJumper->reset();
        spImages->setY(0);
        // The volumes are set after the reset so that they follow the starting height, not the
        // height reached in the last round.
        heightCrossFade();
    }
    for (const auto& leaf : _vLeaves) leaf->reset();
    framework::SndMgr::inst().stopSndById("cheep");
    if (_nest) _nest->reset();
    // The first leaf tap stopped the timer, so it is rewound and started again to bring the hints
    // back.
    if (_startTimer) {
        _startTimer->reset();
        _startTimer->start();
    }
    if (_startLeaf) _startLeaf->twang(true);
    YarnixScreenBase::onReplay(event);
}

void ClimbBeanstalkScreen::dispose() {
    if (isDisposed()) return;
    for (const auto& leaf : _vLeaves) {
        leaf->removeListenersOf(this);
        leaf->dispose();
    }
    _vLeaves.clear();
    // _startLeaf shares ownership of the first leaf, so clearing the vector alone would not
    // release it.
    _startLeaf.reset();
    if (_pod) {
        _pod->removeFromParent();
        _pod->removeListenersOf(this);
        _pod->dispose();
        _pod.reset();
    }
    if (_startTimer) {
        // The timer is stopped, loses its listener and leaves the juggler before it is disposed,
        // so no hint can reach a half-dismantled screen.
        _startTimer->stop();
        _startTimer->removeListenersOf(this);
        if (juggler) juggler->remove(_startTimer.get());
        _startTimer->dispose();
        _startTimer.reset();
    }
    if (_spJumper) {
        _spJumper->removeListenersOf(this);
        _spJumper->dispose();
        _spJumper.reset();
    }
    if (_nest) {
        _nest->removeListenersOf(this);
        _nest.reset();
    }
    _sfxJump.dispose();
    _sfxCollect.dispose();
    beanstalk::dropClouds(_spClouds);
    if (bgImage) bgImage->removeListenersOf(this);
    // The base goes last, since the steps above still need juggler and bgImage.
    YarnixScreenBase::dispose();
}

}  // namespace story
