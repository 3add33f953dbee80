/*
 * Builds a wing from named pictures, then drives it by feather events and a juggler. create()
 * fills the object in once it is shared; after that each feather's press, release and end of move
 * come back through listeners, and the wing judges the drop, counts the feathers in and sends its
 * own events. open() and close() turn the wing by tweens, while fly() adds the wing itself to the
 * juggler, which then calls advanceTime(). The juggler is held weakly, and without it open() and
 * close() set the angle at once.
 */
#include "story/sprites/healbird/Wing.h"

#include <cmath>
#include <numbers>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "story/sprites/healbird/BirdPicture.h"

namespace story {

namespace {
const char* const KEY = "Wing";
constexpr double DEG = std::numbers::pi / 180.0;
}  // namespace

// The place in this list is the feather's index and must stay in step with CONNECTION_POINTS.
// build() adds the wing's type to each prefix, so feather 0 of the right wing is
// feather_red_right.
const std::vector<std::string>& Wing::prefixes() {
    static const std::vector<std::string> list = {"feather_red_", "feather_purple_", "feather_blue_",
                                                  "feather_orange_", "feather_yellow_"};
    return list;
}

Wing::Wing(std::string type, const std::shared_ptr<kit::Juggler>& clock)
    : _type(std::move(type)), _clock(clock), _featherSfx({"feather_1", "feather_2"}) {}

std::shared_ptr<Wing> Wing::create(const std::string& type, const std::shared_ptr<kit::Juggler>& clock,
                                   const DisplayTable& images, const std::vector<int>& slotOrder,
                                   const std::string& pictureName) {
    auto wing = std::make_shared<Wing>(type, clock);
    // build() calls sharedFromThis(), which needs a shared_ptr that already owns the wing, so this
    // work cannot be done in the constructor.
    wing->build(images, slotOrder, pictureName);
    return wing;
}

void Wing::build(const DisplayTable& images, const std::vector<int>& slotOrder, const std::string& pictureName) {
    _featherContainer = kit::Sprite::create();
    addChild(_featherContainer);
    _wingImg = birdPicture(images, pictureName, "Wing");
    // The wing takes over the picture's place and the picture moves to 0, 0 inside it. The
    // feathers' positions below are worked out from this x and y, so this has to come first.
    setPosition(_wingImg->x(), _wingImg->y());
    _wingImg->setPosition(0, 0);
    addChild(_wingImg);
    _twanger = framework::Twanger::create(sharedFromThis(), _clock.lock(), -1, 0.85);

    std::vector<std::shared_ptr<kit::DisplayObject>> pictures;
    for (const auto& prefix : prefixes()) pictures.push_back(birdPicture(images, prefix + _type, "Wing"));

    // Each slot keeps its picture's place and size and shows the colour the shuffle gives it.
    bool validOrder = slotOrder.size() == NUM_FEATHERS;
    std::array<bool, NUM_FEATHERS> seen{};
    for (int s : slotOrder) {
        if (s < 0 || s >= NUM_FEATHERS || seen[static_cast<std::size_t>(s)]) validOrder = false;
        else seen[static_cast<std::size_t>(s)] = true;
    }
    if (!validOrder) {
        kit::trace("Wing > slot order is not a shuffle of 0 to 4; colours stay as drawn");
    } else {
        // All textures are gathered before one is set, because a picture that has been given its
        // new colour no longer holds the one a later step needs. With the order 2, 0, 1, 4, 3,
        // picture 2 gets texture 0 (red), picture 0 gets purple and picture 1 gets blue.
        std::vector<std::shared_ptr<kit::Texture>> textures;
        for (const auto& p : pictures) {
            auto img = std::dynamic_pointer_cast<kit::Image>(p);
            textures.push_back(img ? img->texture() : nullptr);
        }
        for (int i = 0; i < NUM_FEATHERS; ++i) {
            auto target = std::dynamic_pointer_cast<kit::Image>(pictures[static_cast<std::size_t>(slotOrder[i])]);
            if (target && textures[static_cast<std::size_t>(i)]) target->setTexture(textures[static_cast<std::size_t>(i)]);
        }
    }

    const bool drag = _type == "right";
    // The listeners hold the wing weakly, so a feather's listener does not keep its own wing
    // alive.
    std::weak_ptr<Wing> weak = std::static_pointer_cast<Wing>(sharedFromThis());
    for (int i = 0; i < NUM_FEATHERS; ++i) {
        const auto& pic = pictures[static_cast<std::size_t>(i)];
        auto feather = Feather::create(i, _clock.lock(), pic, drag);
        feather->addEventListener(framework::Events::EVT_PRESS, this, KEY, [weak](kit::Event&) {
            if (auto w = weak.lock()) w->dispatchEventWith(framework::Events::EVT_PRESS);
        });
        feather->addEventListener(framework::Events::EVT_RELEASE, this, KEY, [weak, i](kit::Event&) {
            if (auto w = weak.lock()) w->onFeatherRelease(i);
        });
        feather->addEventListener(framework::Events::EVT_ANIM_DONE, this, KEY, [weak, i](kit::Event&) {
            if (auto w = weak.lock()) w->onFeatherMoved(i);
        });
        // From the pictures' common layer to the wing's coordinates: a feather at x 300 on a wing
        // at x 250 gets x 50. For the right wing this becomes the point it snaps to, and the
        // picture is not added to the wing here.
        pic->setPosition(pic->x() - x(), pic->y() - y());
        if (drag)
            feather->connectPoint = {pic->x(), pic->y()};
        else
            _featherContainer->addChild(pic);
        _feathers.push_back(feather);
    }
    setDepths();
}

void Wing::setDepths() {
    // Slot 0 on top, slot 4 at the bottom, all beneath the wing picture.
    for (int i = NUM_FEATHERS - 1; i >= 0; --i) {
        const auto& pic = _feathers[static_cast<std::size_t>(i)]->image;
        if (pic && pic->parent() == _featherContainer.get()) _featherContainer->addChild(pic);
    }
}

// Decides whether a dropped feather snaps in or goes back. The release event goes out at once in
// both cases; the outcome follows from onFeatherMoved() when the feather reports that its move is
// done.
void Wing::onFeatherRelease(int index) {
    if (isDisposed()) return;
    const auto& feather = _feathers[static_cast<std::size_t>(index)];
    const auto& pic = feather->image;
    if (pic && pic->parent()) {
        // The feather may lie in another parent than the wing, so both points are compared in
        // global coordinates. A drop 33 across and 44 down from the slot is 55 away and still
        // counts.
        const kit::Point at = pic->parent()->localToGlobal({pic->x(), pic->y()});
        const kit::Point slot = localToGlobal(CONNECTION_POINTS[static_cast<std::size_t>(index)]);
        if (std::hypot(at.x - slot.x, at.y - slot.y) <= allowedDist()) {
            // The drop point is converted into the container's coordinates, so the picture stays
            // where it was dropped when its parent changes and the snap starts from there.
            const kit::Point local = _featherContainer->globalToLocal(at);
            _featherContainer->addChild(pic);
            pic->setPosition(local.x, local.y);
            // Set before the move starts, since onFeatherMoved() reads it to tell a snap from a
            // return.
            feather->setInPlace(true);
            feather->moveTo(feather->connectPoint, SNAP_TIME);
            setDepths();
            if (auto sfx = _featherSfx.next()) framework::SndMgr::inst().playSndById(*sfx);
        } else {
            feather->moveTo(feather->startPoint, RETURN_TIME);
        }
    }
    dispatchEventWith(framework::Events::EVT_RELEASE);
}

void Wing::onFeatherMoved(int index) {
    if (isDisposed()) return;
    auto feather = _feathers[static_cast<std::size_t>(index)];
    if (feather->inPlace()) {
        // Counted before the event, so a listener that asks feathersIn() gets a number that
        // includes this feather.
        ++_feathersIn;
        dispatchEventWith(FEATHER_IN, false, feather);
    } else {
        dispatchEventWith(FEATHER_MISSED, false, feather);
    }
}

void Wing::open(bool animate) {
    auto clock = _clock.lock();
    // A turn under way gives way to the new one.
    if (clock) clock->removeTweens(this);
    if (!animate || !clock) {
        setRotation(0);
        return;
    }
    std::weak_ptr<Wing> weak = std::static_pointer_cast<Wing>(sharedFromThis());
    auto tween = clock->tween(std::static_pointer_cast<Wing>(sharedFromThis()), OPEN_TIME);
    tween->animate("rotation", 0);
    tween->setOnComplete([weak] {
        auto w = weak.lock();
        // OPENED goes out once, after the first animated opening that runs to its end; reset()
        // arms it again. An opening without animation sends nothing.
        if (!w || !w->_firstOpen) return;
        w->_firstOpen = false;
        w->dispatchEventWith(OPENED);
    });
}

void Wing::close(bool animate) {
    // The two wings fold in opposite directions: 65 degrees is about 1.134 radians, negative for
    // the left wing.
    const double target = (_type == "left" ? -CLOSED_DEGREES : CLOSED_DEGREES) * DEG;
    auto clock = _clock.lock();
    if (clock) clock->removeTweens(this);
    if (!animate || !clock) {
        setRotation(target);
        return;
    }
    std::weak_ptr<Wing> weak = std::static_pointer_cast<Wing>(sharedFromThis());
    auto tween = clock->tween(std::static_pointer_cast<Wing>(sharedFromThis()), OPEN_TIME);
    tween->animate("rotation", target);
    tween->setOnComplete([weak] {
        if (auto w = weak.lock()) w->dispatchEventWith(CLOSED);
    });
}

void Wing::shake() {
    if (_twanger) _twanger->start();
}

void Wing::fly() {
    _counter = 0;
    _maxRotation = (_type == "left" ? -30 : 30) * DEG;
    _speed = 1;
    // Calling fly() during a flap restarts the swing but does not add the wing to the juggler
    // twice.
    if (auto clock = _clock.lock(); clock && !clock->contains(this))
        clock->add(std::static_pointer_cast<Wing>(sharedFromThis()));
}

void Wing::stopFlying() {
    if (auto clock = _clock.lock()) clock->remove(this);
}

bool Wing::flying() const {
    auto clock = _clock.lock();
    return clock && clock->contains(this);
}

// Counts calls, not seconds: the angle of the sine grows by 1 radian a call, so a full flap takes
// about 6.3 calls. The sine plus 1 runs from 0 to 2, so the right wing swings between 0 and 60
// degrees; the first call gives about 55.
void Wing::advanceTime(double) {
    _counter += _speed;
    setRotation((std::sin(_counter) + 1) * _maxRotation);
}

void Wing::reset(kit::DisplayObjectContainer& layer) {
    _firstOpen = true;
    _feathersIn = 0;
    _counter = 0;
    for (const auto& f : _feathers) f->reset(layer);
}

// The juggler's entries are removed while _clock can still be locked, and the feathers lose this
// wing's listeners before they are disposed, so their disposal does not call back into the wing.
void Wing::dispose() {
    if (isDisposed()) return;
    if (auto clock = _clock.lock()) {
        clock->remove(this);
        clock->removeTweens(this);
    }
    if (_twanger) _twanger->dispose();
    for (const auto& f : _feathers) {
        f->removeListenersOf(this);
        f->dispose();
    }
    removeEventListeners();
    _clock.reset();
    kit::Sprite::dispose();
}

}  // namespace story
