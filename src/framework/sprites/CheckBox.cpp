/*
 * Draws a square and a two-bar cross, whose visibility is the one record of the ticked state. Once
 * enabled, a touch ending on the box flips it before the click goes out, so a listener can read
 * the new state from the box too.
 */
#include "framework/sprites/CheckBox.h"

#include "framework/evt/Events.h"
#include "kit/display/Quad.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace framework {

namespace {
const char* const TOUCH_KEY = "CheckBox.touch";
}

CheckBox::CheckBox(int size, int id, bool state) : _id(id) {
    const double s = size;
    auto square = kit::Quad::create(s, s, 0xFFFFFF);
    square->setPosition(-s / 2, -s / 2);
    addChild(square);
    _cross = kit::Sprite::create();
    _cross->setTouchable(false);
    for (double angle : {0.785, -0.785}) {
        auto bar = kit::Quad::create(s * 0.3333, s, 0x000000);
        // Pivoting on the bar's centre makes both bars turn about the box's middle, 0.785 radians
        // or about 45 degrees each way.
        bar->setPivotX(s * 0.3333 / 2);
        bar->setPivotY(s / 2);
        bar->setRotation(angle);
        _cross->addChild(bar);
    }
    addChild(_cross);
    setState(state);
}

bool CheckBox::state() const { return _cross->visible(); }
void CheckBox::setState(bool on) { _cross->setVisible(on); }

void CheckBox::enable(bool on) {
    // Removing first keeps a second enable from adding a listener that would flip each touch back.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    setTouchable(on);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void CheckBox::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || te->getTouches(this, kit::TouchPhase::ENDED).empty()) return;
    setState(!state());
    dispatchEventWith(Events::EVT_CLICK, false, CheckBoxClick{state(), _id});
}

}  // namespace framework
