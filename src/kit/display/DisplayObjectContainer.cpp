/*
 * Keeps the child list and the children's parent pointers in step, and passes bounds, hits,
 * drawing and broadcasts down the tree. List order is drawing order, so hit tests run through it
 * backwards. Adding and removing send events whose listeners may change the same tree, so the code
 * holds the child by a shared_ptr and looks at its parent or place again after each dispatch.
 * Disposing children leaves them in the list.
 */
#include "kit/display/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>

#include "kit/render/Painter.h"
#include "kit/runtime/Log.h"

namespace kit {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& child : _children) child->setParent(nullptr);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChild(Ptr child) {
    // For a child already here this index is past the end once the child is lifted out, so it is
    // clamped and the child moves to the front.
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChildAt(Ptr child, int index) {
    if (!child) {
        trace("DisplayObjectContainer addChildAt > no child given");
        return nullptr;
    }
    // Either case would close a loop in the parent chain, and the walks up to the top would never
    // end.
    if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                                static_cast<DisplayObjectContainer*>(child.get())->contains(this))) {
        trace("DisplayObjectContainer addChildAt > an object cannot be added to itself or its descendant");
        return nullptr;
    }
    if (child->parent() == this) {
        // Only a change of order: no events are sent.
        setChildIndex(child, index);
        return child;
    }
    if (child->parent()) child->removeFromParent();
    // Clamped after the removal above, whose listeners may have changed this list too.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    child->setParent(this);
    child->dispatchEventWith(Event::ADDED, true);
    // The ADDED listeners may have taken the child out again, so its parent is checked before the
    // whole subtree is told.
    if (stage() && child->parent() == this) child->broadcastEventWith(Event::ADDED_TO_STAGE);
    return child;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(const Ptr& child, bool dispose) {
    return removeChild(child.get(), dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index, dispose);
}

// The events go out while the child is still attached, so they can bubble through this container
// and listeners still find the stage.
DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    Ptr child = _children[static_cast<size_t>(index)];  // held until we are done
    // A removal asked for by the child's own removal listeners finishes silently, so it cannot recurse.
    if (!child->_removing) {
        child->_removing = true;
        child->dispatchEventWith(Event::REMOVED, true);
        if (stage() && child->parent() == this) child->broadcastEventWith(Event::REMOVED_FROM_STAGE);
        child->_removing = false;
    }
    // The listeners may have moved the child already; take it out where it is now.
    auto it = std::find(_children.begin(), _children.end(), child);
    // When a listener has already moved the child elsewhere it is not found here, and its new
    // parent pointer must stay.
    if (it != _children.end()) {
        _children.erase(it);
        child->setParent(nullptr);
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    beginIndex = std::max(beginIndex, 0);
    // Removes at the same index each time, since the list closes up: with five children, 1..3
    // removes index 1 three times and leaves the first and the last. The second test stops the
    // loop if listeners removed more.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildAt(int index) const {
    // With three children, -1 becomes 2, while -4 becomes -1 and gives nullptr.
    if (index < 0) index += numChildren();
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const Ptr& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) {
        trace("DisplayObjectContainer setChildIndex > not a child");
        return;
    }
    // child may refer to the very slot in _children that is erased next, so a copy is kept.
    Ptr keep = child;
    _children.erase(_children.begin() + old);
    // The index counts in the list without the child: moving A to 2 in A, B, C leaves B, C and
    // then gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, keep);
}

void DisplayObjectContainer::swapChildren(const Ptr& a, const Ptr& b) {
    // An object that is not a child has index -1, which swapChildrenAt refuses.
    swapChildrenAt(getChildIndex(a.get()), getChildIndex(b.get()));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        trace("DisplayObjectContainer swapChildren > not a child");
        return;
    }
    std::swap(_children[static_cast<size_t>(a)], _children[static_cast<size_t>(b)]);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : _children)
        if (c->name() == name) return c;
    return nullptr;
}

// Climbs from object through its parents, so the cost is its depth and not the size of this
// subtree.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    // Without children the infinite start values below would remain, so the empty rectangle at the
    // origin is used.
    if (_children.empty()) return DisplayObject::getBounds(targetSpace);
    double inf = std::numeric_limits<double>::infinity();
    double l = inf, t = inf, r = -inf, b = -inf;
    for (const auto& c : _children) {  // hidden children count too
        Rectangle cb = c->getBounds(targetSpace);
        l = std::min(l, cb.x);
        t = std::min(t, cb.y);
        r = std::max(r, cb.right());
        b = std::max(b, cb.bottom());
    }
    return {l, t, r - l, b - t};
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {  // front to back
        DisplayObject* child = _children[static_cast<size_t>(i)].get();
        // localPoint is in this container's coordinates; the child's inverse matrix takes it into
        // the child's own.
        Point p = child->transformationMatrix().inverted().transformPoint(localPoint);
        if (DisplayObject* hit = child->hitTest(p)) return _touchGroup ? this : hit;
    }
    // Empty space between the children is no hit, even for a touch group.
    return nullptr;
}

void DisplayObjectContainer::dispose() {
    if (isDisposed()) return;
    // The copy also keeps each child alive until its turn.
    auto copy = _children;  // a child's dispose may change the list
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) (*it)->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::render(Painter& painter) {
    // Drawing sends no events, so the list cannot change under us.
    for (const auto& child : _children) painter.drawObject(*child);
}

void DisplayObjectContainer::gatherListeners(const std::string& type,
                                             std::vector<std::weak_ptr<EventDispatcher>>& into) {
    // The pointer is empty when no shared_ptr holds this container, but it still takes the first
    // place; broadcastEvent relies on that.
    if (hasEventListener(type)) into.push_back(weak_from_this());
    for (const auto& child : _children) {
        if (auto* c = child->asContainer()) c->gatherListeners(type, into);
        else if (child->hasEventListener(type)) into.push_back(child->weak_from_this());
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Gather first: listeners may add, remove or dispose objects while the event goes round.
    std::vector<std::weak_ptr<EventDispatcher>> targets;
    gatherListeners(event.type(), targets);
    if (!weak_from_this().lock() && hasEventListener(event.type())) {
        DisplayObject::broadcastEvent(event);  // this container is not held by a shared_ptr
        // The first entry is this container's own empty pointer, and its listeners have just been
        // served.
        targets.erase(targets.begin());
    }
    // Objects destroyed meanwhile are skipped; one merely taken off the tree is still sent the
    // event.
    for (auto& w : targets)
        if (auto sp = w.lock()) sp->dispatchEvent(event);
}

}  // namespace kit
