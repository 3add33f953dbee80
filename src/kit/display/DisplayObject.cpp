/*
 * Computes the transforms, bounds and hit tests of one node, and the tree walks they need. The
 * matrix from transformationMatrix() is the base of it all: getTransformationMatrix() chains it up
 * the parent pointers, and bounds, size and point conversion are read off the result. Nothing is
 * cached, so a changed field or a new parent takes effect at the next call. Methods that hand the
 * object to others go through weak_from_this(), which is empty for an object no shared_ptr holds,
 * and they handle that case apart.
 */
#include "kit/display/DisplayObject.h"

#include <algorithm>

#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_set>

#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Stage.h"

namespace kit {

namespace {
// The product of the transforms from `from` up to (not including) `ancestor`; nullptr goes to the top.
Matrix toAncestor(const DisplayObject* from, const DisplayObject* ancestor) {
    Matrix m;
    // Each parent's matrix is appended after the child's, so a point passes through the innermost
    // transform first. If ancestor is not on the chain, the walk ends at the top.
    for (const DisplayObject* o = from; o && o != ancestor; o = o->parent()) m.concat(o->transformationMatrix());
    return m;
}
}  // namespace

void DisplayObject::setRotation(double radians) {
    if (!std::isfinite(radians)) radians = 0;
    constexpr double pi = std::numbers::pi;
    // fmod leaves a value strictly between -2pi and 2pi with the sign of the input, so one turn
    // added or taken off is enough: 3pi/2 becomes -pi/2. Infinity and NaN were turned to 0 before,
    // as fmod would give NaN.
    radians = std::fmod(radians, 2 * pi);
    if (radians < -pi) radians += 2 * pi;
    else if (radians > pi) radians -= 2 * pi;
    _rotation = radians;
}

void DisplayObject::setAlpha(double v) {
    _alpha = v >= 1 ? 1.0 : (v > 0 ? v : 0.0);  // NaN gives 0
}

// The bounds are taken in the object's own space, so its position, scale and rotation play no
// part. x and y stay as they are, so the picture shifts on screen when the pivot moves.
void DisplayObject::alignPivotToCentre() {
    Rectangle b = getBounds(this);
    _pivotX = b.x + b.width / 2;
    _pivotY = b.y + b.height / 2;
}

DisplayObject* DisplayObject::base() const {
    const DisplayObject* o = this;
    while (o->_parent) o = o->_parent;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(base()); }

// Stops at the object whose parent is the stage. The stage itself has no parent, so it gives
// nullptr.
DisplayObject* DisplayObject::root() const {
    for (const DisplayObject* o = this; o->_parent; o = o->_parent)
        if (dynamic_cast<const Stage*>(o->_parent)) return const_cast<DisplayObject*>(o);
    return nullptr;
}

// Gives nullptr when no shared_ptr holds the object.
std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
    return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}

double DisplayObject::width() const { return getBounds(_parent).width; }
double DisplayObject::height() const { return getBounds(_parent).height; }

void DisplayObject::setWidth(double value) {
    // A zero scale would make the measured width 0 and leave nothing to divide by, so the scale
    // starts again from 1.
    if (_scaleX == 0 || !std::isfinite(_scaleX)) setScaleX(1);
    double unscaled = width() / std::abs(_scaleX);
    // Only the size of value counts, and a mirrored object stays mirrored: at scale -0.5 and width
    // 50 the unscaled width is 100, so setWidth(200) gives scale -2. An object without width keeps
    // its scale.
    if (unscaled > 0 && std::isfinite(value)) setScaleX(std::copysign(value / unscaled, _scaleX));
}

void DisplayObject::setHeight(double value) {
    if (_scaleY == 0 || !std::isfinite(_scaleY)) setScaleY(1);
    double unscaled = height() / std::abs(_scaleY);
    if (unscaled > 0 && std::isfinite(value)) setScaleY(std::copysign(value / unscaled, _scaleY));
}

Matrix DisplayObject::transformationMatrix() const {
    if (_skewX == 0 && _skewY == 0) {
        // The steps below written out for the common unskewed object (every object drawn, every frame): the
        // same operations in the same order, so the same result.
        const double tx = -_pivotX * _scaleX, ty = -_pivotY * _scaleY;
        // The pivot is the point that lands on (x, y): with pivotX 10, scaleX 2 and x 100 the
        // offset is -20 + 100 = 80, and local 10 maps to 10 * 2 + 80 = 100.
        if (_rotation == 0) return Matrix(_scaleX, 0, 0, _scaleY, tx + _x, ty + _y);
        const double cs = std::cos(_rotation), sn = std::sin(_rotation);
        return Matrix(_scaleX * cs, _scaleX * sn, _scaleY * -sn, _scaleY * cs, tx * cs + ty * -sn + _x,
                      tx * sn + ty * cs + _y);
    }
    Matrix m;
    m.translate(-_pivotX, -_pivotY);
    m.scale(_scaleX, _scaleY);
    m.skew(_skewX, _skewY);
    m.rotate(_rotation);
    m.translate(_x, _y);
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    if (targetSpace == _parent) return transformationMatrix();
    if (!targetSpace) return toAncestor(this, nullptr);
    // Up to the nearest common ancestor, then down into targetSpace.
    std::unordered_set<const DisplayObject*> mine;
    for (const DisplayObject* o = this; o; o = o->_parent) mine.insert(o);
    // Climbs from targetSpace until it meets one of this object's ancestors, or this object itself
    // when targetSpace lies below it.
    const DisplayObject* common = targetSpace;
    while (common && !mine.count(common)) common = common->_parent;
    Matrix up = toAncestor(this, common);  // common == nullptr: separate trees, both taken to their tops
    Matrix down = toAncestor(targetSpace, common);
    // down leads from targetSpace up to the common ancestor, so its inverse leads back. For
    // siblings at x 10 and x 30, the origin of the first goes to 10, then to -20 in the second.
    down.invert();
    up.concat(down);
    return up;
}

// A plain object has no size: its bounds are an empty rectangle at its origin. Subclasses with
// content override this, and width(), height() and hitTest() then follow the override.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).inverted().transformPoint(global);
}

DisplayObject* DisplayObject::hitTest(const Point& localPoint) {
    if (!_visible || !_touchable) return nullptr;
    return getBounds(this).contains(localPoint) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        // The parent does the removal, as it owns the list and sends the events. self keeps the
        // object alive until removeChild returns.
        if (auto self = sharedFromThis()) {
            _parent->removeChild(self, dispose);
            return;
        }
    }
    if (dispose) this->dispose();
}

// Does not take the object out of its parent; removeFromParent(true) does both.
void DisplayObject::dispose() {
    if (_disposed) return;
    _disposed = true;
    removeEventListeners();
}

EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

void DisplayObject::render(Painter&) {}

void DisplayObject::broadcastEvent(Event& event) { dispatchEvent(event); }

void DisplayObject::broadcastEventWith(const std::string& type, std::any data) {
    Event event(type, false, std::move(data));
    broadcastEvent(event);
}

std::optional<TweenProperty> DisplayObject::tweenProperty(const std::string& name) {
    using Getter = double (DisplayObject::*)() const;
    using Setter = std::function<void(DisplayObject&, double)>;
    struct Entry {
        const char* name;
        Getter get;
        Setter set;
    };
    // Built once and shared by all objects, so the entries take the object as an argument. The
    // setters call the public methods, so clamping, wrapping and overrides apply to tweens as
    // well. "scale" reads back scaleX alone.
    static const Entry entries[] = {
        {"x", &DisplayObject::x, [](DisplayObject& o, double v) { o.setX(v); }},
        {"y", &DisplayObject::y, [](DisplayObject& o, double v) { o.setY(v); }},
        {"alpha", &DisplayObject::alpha, [](DisplayObject& o, double v) { o.setAlpha(v); }},
        {"scaleX", &DisplayObject::scaleX, [](DisplayObject& o, double v) { o.setScaleX(v); }},
        {"scaleY", &DisplayObject::scaleY, [](DisplayObject& o, double v) { o.setScaleY(v); }},
        {"scale", &DisplayObject::scale, [](DisplayObject& o, double v) { o.setScale(v); }},
        {"rotation", &DisplayObject::rotation, [](DisplayObject& o, double v) { o.setRotation(v); }},
        {"pivotX", &DisplayObject::pivotX, [](DisplayObject& o, double v) { o.setPivotX(v); }},
        {"pivotY", &DisplayObject::pivotY, [](DisplayObject& o, double v) { o.setPivotY(v); }},
        {"skewX", &DisplayObject::skewX, [](DisplayObject& o, double v) { o.setSkewX(v); }},
        {"skewY", &DisplayObject::skewY, [](DisplayObject& o, double v) { o.setSkewY(v); }},
        {"width", &DisplayObject::width, [](DisplayObject& o, double v) { o.setWidth(v); }},
        {"height", &DisplayObject::height, [](DisplayObject& o, double v) { o.setHeight(v); }},
    };
    for (const Entry& e : entries) {
        if (name != e.name) continue;
        // A weak hold: a tween that outlives its object does nothing.
        std::weak_ptr<EventDispatcher> weak = weak_from_this();
        if (weak.expired()) {
            DisplayObject* self = this;  // not held by a shared_ptr: the owner keeps it alive
            return TweenProperty{name, [self, g = e.get] { return (self->*g)(); },
                                 [self, s = e.set](double v) { s(*self, v); }};
        }
        // Reads 0 once the object is gone. The downcast holds because weak was made from this very
        // DisplayObject.
        auto get = [weak, g = e.get]() -> double {
            auto sp = weak.lock();
            return sp ? (static_cast<DisplayObject*>(sp.get())->*g)() : 0.0;
        };
        auto set = [weak, s = e.set](double v) {
            if (auto sp = weak.lock()) s(*static_cast<DisplayObject*>(sp.get()), v);
        };
        return TweenProperty{name, get, set};
    }
    return std::nullopt;
}

// Transforms the four corners and takes the upright rectangle around them. A 100 x 20 box turned a
// quarter clockwise at the origin gives x -20, y 0, width 20 and height 100.
Rectangle DisplayObject::boxBounds(const DisplayObject* targetSpace, double w, double h) const {
    Matrix m = getTransformationMatrix(targetSpace);
    Point c[4] = {m.transformPoint(0, 0), m.transformPoint(w, 0), m.transformPoint(0, h), m.transformPoint(w, h)};
    double l = c[0].x, r = c[0].x, t = c[0].y, b = c[0].y;
    for (const Point& p : c) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

DisplayObject* DisplayObject::hitBox(const Point& p, double w, double h) {
    if (!visible() || !touchable()) return nullptr;
    // The right and bottom edges are outside, so boxes side by side never both claim the shared
    // edge, and a box of no size is never hit.
    return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h ? this : nullptr;
}

}  // namespace kit
