/*
 * Lets the player bring the climber down from the top leaf by tapping leaves, with the scene
 * scrolling after him. The leaves are built first, because the pod takes one by index and the
 * jumper looks up the top one by id. startScreen puts the jumper into the juggler and calls
 * startDescent; from then on the jumper's events set volumes, particles, the Pomkins' faces and
 * completion, while advanceTime works out the layer's position afresh from trackingY. Nest and
 * chicken join when their skeletons are parsed. onReplay resets the parts and runs startScreen
 * again.
 */
#include "story/screens/DescendScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/screendata/SkeletonData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "story/sprites/climb_beanstalk/BeanstalkScene.h"
#include "kit/runtime/Log.h"
#include "story/PKStatics.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/character/Pomkin.h"
#include "story/sprites/chop/GiantHand.h"
#include "story/sprites/climb_beanstalk/Jumper.h"
#include "story/sprites/climb_beanstalk/Leaf.h"
#include "story/sprites/climb_beanstalk/Nest.h"
#include "story/sprites/climb_beanstalk/PeaPod.h"

namespace story {

namespace {
const char* const KEY = "DescendScreen";

// Each entry holds ids for image(); a null flower or coin means the leaf has none.
struct LeafParts {
    const char* stem;
    const char* leaf;
    const char* flower;
    const char* coin;
};
// Bottom to top; the descent runs from the top leaf (16) down to the final one (1).
constexpr LeafParts LEAF_TABLE[DescendScreen::LEAF_COUNT] = {
    {"stem_1.1", "leaf_1.4", nullptr, nullptr},
    {"stem_1.3", "leaf_1.3", nullptr, nullptr},
    {"stem_1.2", "leaf_1.2", nullptr, "coin6"},
    {"stem_1.4", "leaf_1.1", nullptr, "coin5"},
    {"stem_2.4", "leaf_2.4", nullptr, "coin4"},
    {"stem_2.5", "leaf_2.5", nullptr, nullptr},
    {"stem_2.1", "leaf_2.1", nullptr, "coin3"},
    {"stem_2.2", "leaf_2.2", "flower_3.4", "coin1"},
    {"stem_2.3", "leaf_2.3", nullptr, "coin2"},
    {"stem_3.2", "leaf_3.2", nullptr, nullptr},
    {"stem_3.3", "leaf_3.3", nullptr, nullptr},
    {"stem_3.1", "leaf_3.1", "flower_3.5", "coin8"},
    {"stem_4.1", "leaf_4.1", nullptr, nullptr},
    {"stem_4.5", "leaf_4.6", nullptr, "coin9"},
    {"stem_4.4", "leaf_4.5", nullptr, nullptr},
    {"stem_4.6", "leaf_4.7", nullptr, nullptr},
    {"stem_4.7", "leaf_4.8", nullptr, nullptr},
};
// These three count from 0: 11 is the entry with leaf_3.1, 15 the one with leaf_4.7 and 16 the one
// with leaf_4.8. They must be changed along with the table's order, and the last two rows stand
// the other way round than in the climb's table.
constexpr int POD_LEAF = 11;
constexpr int TOP_LEAF = 15;
constexpr int ALT_LEAF = 16;
constexpr double START_ABOVE = 100;  // the climber drops onto the top leaf from this far above it
constexpr double START_LEFT = 120;
constexpr double GROUND_RISE = 110;  // the Pomkins' ground line above the bottom edge
constexpr double POMKIN_SCALE = 0.5;

// x and dy give the scaled figure's top left corner, dy being measured down from the ground line.
struct PomkinPlace {
    const char* colour;
    double x;
    double dy;
};
constexpr PomkinPlace POMKINS[] = {
    {"yellow", 72, 14}, {"green", 205, 20}, {"red", 260, 25}, {"purple", 308, 18}, {"pink", 360, -5},
};
}  // namespace

DescendScreen::DescendScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                             std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)) {}

// Works out how far the layer is pushed down to hold the climber at his share of the stage's
// height. If that share is 250 px and the cap 1100, trackingY 300 gives -50 and becomes 0, -200
// gives 450, and -1000 gives 1250 and becomes 1100. Zero is tested last on purpose: with a
// negative cap the other order would return a negative offset.
double DescendScreen::cameraY(double trackingY, double h) {
    double y = CLIMBER_SHARE * h - trackingY;
    const double cap = SCENE_HEIGHT - h;
    if (y > cap) y = cap;
    if (y < 0) y = 0;  // on a stage taller than the scene the bottom stays put
    return y;
}

// The two volumes add up to 1. At the stage's bottom edge, where trackingY equals h, p is 0 and
// only the ground is heard; a whole scene height further up only the wind is.
DescendScreen::Volumes DescendScreen::heightVolumes(double trackingY, double h) {
    const double p = (h - trackingY) / SCENE_HEIGHT;
    return {1 - p, p};
}

// The volume falls in a straight line, half of CHEEP_VOLUME at half the range, and reaches 0 just
// at the edge, so there is no audible step.
double DescendScreen::cheepVolume(double d) { return d < CHEEP_RANGE ? CHEEP_VOLUME * (1 - d / CHEEP_RANGE) : 0; }

std::shared_ptr<kit::DisplayObject> DescendScreen::image(const std::string& id) const { return item(id); }

// Gives null when no leaf carries the id, which callers have to test.
std::shared_ptr<Leaf> DescendScreen::leaf(const std::string& id) const {
    for (const auto& l : _vLeaves)
        if (l->id == id) return l;
    return nullptr;
}

std::map<std::string, bool> DescendScreen::getLayoutConfig() const {
    return {{"hl", false}, {"hc", true}, {"hr", false}, {"vt", false}, {"vc", false}, {"vb", true}};
}

void DescendScreen::initScreen() {
    YarnixScreenBase::initScreen();
    _podEnabled = PKStatics::POD_ENABLED;

    beanstalk::fitGround(image("ground"), screenW);
    if (!bgImage || bgImage->parent() != this)
        kit::trace("DescendScreen > no background picture: the clouds go to the back");
    _spClouds = beanstalk::makeClouds(*this, bgImage, [this](const std::string& id) { return image(id); });
    _sfxJump = beanstalk::jumpSounds();
    _sfxCollect = beanstalk::collectSounds();
    _maxJump = MAX_JUMP;
    _nCapY = SCENE_HEIGHT - screenH;

    if (layoutMode()) {
        initLayoutDrag();
        // This keeps advanceTime from moving the layer while it is being dragged.
        _bFinished = true;
        return;
    }
    makeLeaves();
    makePod();
    createParticleSystem("gfx1", "star");
    if (_oParticles) spImages->addChild(_oParticles);
    makeJumper();
    if (auto hand = image("hand")) {
        // The hand hangs on the screen itself and not on spImages, so it does not scroll away with
        // the leaves.
        addChild(hand);
        _hand = std::make_shared<GiantHand>(hand);
    }
    makePomkins();
}

void DescendScreen::initLayoutDrag() {
    beanstalk::dragInLayout(bgImage, self(), spImages, _spClouds, _nCloud, this, KEY);
    // The clouds take their share of the layer's offset at once, so they are in place before the
    // first drag.
    if (_spClouds && spImages) _spClouds->setY(_nCloud * spImages->y());
}

void DescendScreen::makeLeaves() {
    std::weak_ptr<DescendScreen> weak = self();
    for (int i = 0; i < LEAF_COUNT; ++i) {
        const auto& parts = LEAF_TABLE[i];
        auto leaf = Leaf::create(image(parts.stem), image(parts.leaf), parts.flower ? image(parts.flower) : nullptr,
                                 parts.coin ? image(parts.coin) : nullptr, juggler);
        if (!leaf->parent()) spImages->addChild(leaf);
        // The lowest leaf is the goal here, the opposite end from the climb.
        if (i == 0) leaf->isFinal = true;
        // The ids let makeJumper, startScreen and makePod find these two leaves without knowing
        // their positions.
        if (i == TOP_LEAF) leaf->id = _topLeafId;
        if (i == ALT_LEAF) leaf->id = _altLeafId;
        // The leaf stores this listener, so holding the leaf strongly would tie it to itself.
        std::weak_ptr<Leaf> weakLeaf = leaf;
        leaf->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak, weakLeaf](kit::Event&) {
            auto s = weak.lock();
            auto l = weakLeaf.lock();
            if (s && l && !s->isDisposed()) s->onLeafRelease(l);
        });
        _vLeaves.push_back(leaf);
    }
}

void DescendScreen::makePod() {
    std::shared_ptr<framework::Animation> anim;
    if (auto it = animations.find("pod"); it != animations.end()) anim = it->second;
    if (!anim) kit::trace("DescendScreen > missing animation: pod");
    if (anim) spImages->addChild(anim);
    _pod = PeaPod::create(anim, image("coin7"), _vLeaves[POD_LEAF], juggler);
    std::weak_ptr<DescendScreen> weak = self();
    _pod->addEventListener(framework::Events::EVT_CLICK, this, KEY, [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onPodClick();
    });
    // Without the pod, its sign and coin leave the display too and the alternative leaf stays.
    // With the pod, that leaf is taken off the display but remains in _vLeaves for resets and
    // disposal.
    if (!_podEnabled) {
        _pod->removeFromParent();
        for (const char* id : {"sign", "coin7"})
            if (auto p = image(id)) p->removeFromParent();
    } else if (auto alt = leaf(_altLeafId)) {
        alt->removeFromParent();
    }
}

void DescendScreen::makeJumper() {
    auto top = leaf(_topLeafId);
    // Without a top leaf the start is measured from 0. With one at y = -900 the climber begins at
    // -1000 and has 100 px to drop.
    const double topY = top ? top->y() : 0;
    _spJumper = Jumper::create(screenW * 0.5 - START_LEFT, topY - START_ABOVE, toDisplayTable(images), juggler);
    std::weak_ptr<DescendScreen> weak = self();
    // Ties an event type to a member function. The listener holds the screen weakly and does
    // nothing once it is disposed; fn is copied because the listener outlives this helper.
    auto on = [&](const std::string& type, void (DescendScreen::*fn)()) {
        _spJumper->addEventListener(type, this, KEY, [weak, fn](kit::Event&) {
            if (auto s = weak.lock(); s && !s->isDisposed()) ((*s).*fn)();
        });
    };
    on(framework::Events::EVT_COMPLETE, &DescendScreen::onJumperComplete);
    on(framework::Events::EVT_DEACTIVATE, &DescendScreen::onJumperDeactivate);
    on(framework::Events::EVT_COLLECT, &DescendScreen::onJumperCollect);
    on(framework::Events::EVT_UPDATE, &DescendScreen::onJumperUpdate);
    on(framework::Events::EVT_READY, &DescendScreen::onJumperReady);
    spImages->addChild(_spJumper);
    _nClimberOffset = CLIMBER_SHARE * screenH;
}

void DescendScreen::makePomkins() {
    const DisplayTable table = toDisplayTable(images);
    const double ground = screenH - GROUND_RISE;
    for (const auto& place : POMKINS) {
        auto p = Pomkin::create(table, place.colour, juggler, POMKIN_SCALE);
        p->openMouth();
        p->setLook(Pomkin::LOOK_UP);
        // The pivot is given in unscaled units, so it is scaled before being added: a pivotY of 80
        // at scale 0.5 lies 40 px below the figure's top edge.
        p->setPosition(place.x + p->pivotX() * POMKIN_SCALE, ground + place.dy + p->pivotY() * POMKIN_SCALE);
        spImages->addChild(p);
        _vPomkins.push_back(p);
    }
}

void DescendScreen::onBonesTextureParsed(kit::Event& event) {
    if (isDisposed()) return;
    YarnixScreenBase::onBonesTextureParsed(event);
    // The base call may have disposed the screen, so the state is tested again after it.
    if (isDisposed() || !spImages || !built()) return;
    auto nestIt = skeletons.find("nest");
    // One call takes at most one skeleton: the nest if it is ready and not yet taken, otherwise
    // the chicken. The return leaves the chicken to a later call.
    if (!_nest && nestIt != skeletons.end() && nestIt->second && nestIt->second->sp()) {
        _nest = Nest::create(nestIt->second);
        _nest->setName("nest");
        // Nothing answers a tap on the nest here: it lets taps through to the leaves behind it.
        _nest->enableTouch(false);
        _nest->setTouchable(false);
        spImages->addChild(_nest);
        return;
    }
    auto chickenIt = skeletons.find("chicken");
    if (!_chickenTaken && chickenIt != skeletons.end() && chickenIt->second && chickenIt->second->sp()) {
        // The chicken's skeleton stays in the skeletons table, so a flag and not a pointer records
        // that it is on the display.
        _chickenTaken = true;
        spImages->addChild(chickenIt->second->sp());
        chickenIt->second->play();
    }
}

void DescendScreen::startScreen() {
    YarnixScreenBase::startScreen();
    if (!built()) return;
    // onReplay calls this method again, so jumper and hand may already be in the juggler.
    if (!juggler->contains(_spJumper.get())) juggler->add(_spJumper);
    if (_hand && !juggler->contains(_hand.get())) juggler->add(_hand);
    if (auto top = leaf(_topLeafId)) _spJumper->startDescent(top, spImages);
}

void DescendScreen::nextJumpSfx() {
    if (auto id = _sfxJump.next()) playSndById(*id);
}

void DescendScreen::onLeafRelease(const std::shared_ptr<Leaf>& leaf) {
    if (!built() || !leaf || _spJumper->isJumping()) return;
    // Height alone decides, and the sideways distance plays no part. Zero means that he already
    // sits level with the leaf, which just swings; a distance equal to _maxJump is already too far
    // and gives a hop on the spot.
    const double dy = std::abs(_spJumper->trackingY() - leaf->hitY());
    if (dy == 0) {
        kit::trace("you are already on that leaf!");
        leaf->twang();
        _spJumper->landSfx();
    } else if (dy < _maxJump) {
        _spJumper->jumpToLeaf(leaf, spImages);
        nextJumpSfx();
    } else {
        kit::trace("SORRY! that leaf is out of range: ", dy, " vs: ", _maxJump);
        nextJumpSfx();
        _spJumper->jumpOnSpot(spImages);
    }
}

void DescendScreen::onPodClick() {
    if (!built() || !_pod || !_podEnabled || _spJumper->isJumping()) return;
    if (std::abs(_pod->y() - _spJumper->trackingY()) < _nPodRange) {
        _spJumper->jumpToPod(_pod, spImages);
        nextJumpSfx();
    } else {
        // Out of range, the pod twangs as an answer to the tap and the climber hops without a jump
        // sound.
        _pod->twang();
        _spJumper->jumpOnSpot(spImages);
    }
}

void DescendScreen::onJumperUpdate() {
    auto& snd = framework::SndMgr::inst();
    const double y = _spJumper->trackingY();
    const Volumes v = heightVolumes(y, screenH);
    snd.setVolume("bg_ground", v.ground);
    snd.setVolume("bg_wind", v.wind);
    // Nest and climber are both measured in the scrolling layer, so their difference does not
    // depend on where the camera stands.
    if (_nest) snd.setVolume("cheep", cheepVolume(std::abs(_nest->y() - y)));
}

void DescendScreen::onJumperCollect() {
    particlesAtPt(_spJumper->trackingX(), _spJumper->trackingY());
    if (auto id = _sfxCollect.next()) playSndById(*id);
}

void DescendScreen::leavesTouch(bool on) {
    for (const auto& l : _vLeaves) l->enableTouch(on);
}

void DescendScreen::onJumperDeactivate() { leavesTouch(false); }

// Chicken and Pomkins react together: the chicken changes to its second motion and the Pomkins
// stop gaping upwards. onReplay undoes both.
void DescendScreen::onJumperReady() {
    if (auto it = skeletons.find("chicken"); _chickenTaken && it != skeletons.end() && it->second)
        it->second->gotoAndPlay("chicken_down");
    for (const auto& p : _vPomkins) {
        p->setLook(Pomkin::LOOK_AHEAD);
        p->closeMouth();
    }
}

void DescendScreen::onJumperComplete() {
    // Touches go off before the delayed completion, so no leaf tap can start another jump while
    // COMPLETE_DELAY runs.
    leavesTouch(false);
    screenCompleted(COMPLETE_DELAY);
}

void DescendScreen::advanceTime(double time) {
    YarnixScreenBase::advanceTime(time);
    // Layout mode sets _bFinished and leaves the layer to the drag; otherwise the camera follows
    // the climber on every step.
    if (_bFinished || !built() || !spImages) return;
    spImages->setY(cameraY(_spJumper->trackingY(), screenH));
}

void DescendScreen::onReplay(kit::Event* event) {
    if (isDisposed()) return;
    kit::trace("onReplay - DescendScreen");
    if (built()) {
        spImages->addChild(_spJumper);
        _spJumper->reset();
        for (const auto& p : _vPomkins) {
            p->openMouth();
            p->setLook(Pomkin::LOOK_UP);
        }
        for (const auto& l : _vLeaves) l->reset();
        // The chicken goes back to its first motion.
        if (auto it = skeletons.find("chicken"); _chickenTaken && it != skeletons.end() && it->second) {
            // The first motion's name is read from the screen's data; if there is none, the
            // chicken keeps the motion it is playing.
            auto item = screenData->skeletons().find("chicken");
            if (item != screenData->skeletons().end() && item->second && !item->second->motion().empty())
                it->second->gotoAndPlay(item->second->motion());
        }
    }
    YarnixScreenBase::onReplay(event);
    // The reset alone leaves the climber waiting at his start; startDescent, called from
    // startScreen, sends him down again. This comes after the base has done its own part of the
    // replay.
    if (built()) startScreen();
}

void DescendScreen::dispose() {
    if (isDisposed()) return;
    for (const auto& l : _vLeaves) {
        // Listeners go before the leaf is disposed, so nothing it sends while closing down reaches
        // this screen.
        l->removeListenersOf(this);
        l->dispose();
    }
    _vLeaves.clear();
    if (_pod) {
        _pod->removeFromParent();
        _pod->removeListenersOf(this);
        _pod->dispose();
        _pod.reset();
    }
    for (const auto& p : _vPomkins) p->dispose();
    _vPomkins.clear();
    if (_hand) {
        // The hand leaves the juggler first, or it could be advanced after its disposal.
        if (juggler) juggler->remove(_hand.get());
        _hand->dispose();
        _hand.reset();
    }
    if (_nest) {
        _nest->removeListenersOf(this);
        _nest->dispose();
        _nest.reset();
    }
    if (_spJumper) {
        _spJumper->removeListenersOf(this);
        _spJumper->dispose();
        _spJumper.reset();
    }
    _sfxJump.dispose();
    _sfxCollect.dispose();
    beanstalk::dropClouds(_spClouds);
    if (bgImage) bgImage->removeListenersOf(this);
    // The base is disposed last because the steps above still use juggler and bgImage.
    YarnixScreenBase::dispose();
}

}  // namespace story
