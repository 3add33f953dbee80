/*
 * Gathers separately placed pictures into one tappable display object that takes the stem's place
 * in its layer. build() moves the origin to one end of the stem and works out a landing point in
 * layer coordinates. After that, a tap goes out as EVT_RELEASE, twang() starts the wobble and can
 * hide the item, and reset() brings the item and the taps back.
 */
#include "story/sprites/climb_beanstalk/Leaf.h"

#include "framework/evt/Events.h"
#include "kit/display/Image.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "Leaf.touch";
}  // namespace

std::shared_ptr<Leaf> Leaf::create(Picture stem, Picture leaf, Picture flower, Picture item,
                                   const std::shared_ptr<kit::Juggler>& juggler) {
    auto l = std::make_shared<Leaf>();
    l->build(std::move(stem), std::move(leaf), std::move(flower), std::move(item), juggler);
    return l;
}

void Leaf::build(Picture stem, Picture leaf, Picture flower, Picture item,
                 const std::shared_ptr<kit::Juggler>& juggler) {
    _juggler = juggler;
    if (!stem || !leaf) {
        kit::trace("Leaf > missing ", !stem ? "stem" : "leaf", " picture");
        if (!stem) stem = kit::Sprite::create();
        if (!leaf) leaf = kit::Sprite::create();
    }
    // A mirrored stem extends to the left of its x, so s turns the width's sign. With x 200, y
    // 100, width 80 and height 60 the origin is (280, 130), or (120, 130) when mirrored.
    const double s = stem->scaleX() < 0 ? -1.0 : 1.0;
    const double w = stem->width() * s;
    const double h = stem->height();
    const double ox = stem->x() + w, oy = stem->y() + h / 2;
    setPosition(ox, oy);
    // This has to come before addChild(stem), which changes the stem's parent and would lose the
    // layer and the depth to insert at.
    if (auto* layer = stem->parent()) layer->addChildAt(sharedFromThis(), layer->getChildIndex(stem.get()));
    addChild(stem);
    stem->setPosition(-w, -h / 2);
    stem->setTouchable(false);

    id = leaf->name();
    leaf->setTouchable(true);
    // Read before the loop below makes leaf->x() relative to the origin. An unmirrored leaf at x
    // 300, 100 wide, gives 265.
    _hitX = s > 0 ? leaf->x() - 0.35 * leaf->width() : leaf->x() + 0.35 * leaf->width();
    _hitY = oy + 0.1 * h;

    for (const Picture& p : {leaf, flower, item}) {
        if (!p) continue;
        p->setPosition(p->x() - ox, p->y() - oy);
        addChild(p);
    }
    if (flower) flower->setTouchable(false);
    if (item) item->setTouchable(false);
    _collectible = item;
    _twanger = framework::Twanger::create(sharedFromThis(), juggler, s);
    enableTouch(true);
}

std::shared_ptr<kit::Texture> Leaf::collectible() const {
    if (!hasCollectible()) return nullptr;
    auto img = std::dynamic_pointer_cast<kit::Image>(_collectible);
    return img ? img->texture() : nullptr;
}

// Hiding the item makes collectible() return null, so a caller that needs the texture must fetch
// it first.
void Leaf::twang(bool dontHide) {
    if (isDisposed()) return;
    if (_twanger) _twanger->start();
    if (!dontHide && _collectible) _collectible->setVisible(false);
}

void Leaf::reset() {
    if (isDisposed()) return;
    if (_collectible) _collectible->setVisible(true);
    enableTouch(true);
}

void Leaf::enableTouch(bool on) {
    // Removing the old listener first keeps repeated calls from reporting one tap twice.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (!on || isDisposed()) return;
    setTouchable(true);
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void Leaf::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (te && te->getTouch(this, kit::TouchPhase::ENDED)) dispatchEventWith(framework::Events::EVT_RELEASE);
}

void Leaf::dispose() {
    if (isDisposed()) return;
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (_twanger) _twanger->dispose();
    _twanger.reset();
    _collectible.reset();
    _juggler.reset();
    kit::Sprite::dispose();
}

}  // namespace story
