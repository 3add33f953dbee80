#pragma once
// A display object that holds an ordered list of children (back to front) and owns them.
#include <memory>
#include <vector>

#include "kit/display/DisplayObject.h"

namespace kit {

class DisplayObjectContainer : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    DisplayObjectContainer() = default;
    // Children that live on (held elsewhere) lose their parent pointer rather than keep a dangling one.
    ~DisplayObjectContainer() override;

    // Adding a child that already has a parent moves it. Returns the child (nullptr for bad input).
    Ptr addChild(Ptr child);
    Ptr addChildAt(Ptr child, int index);  // index clamped to 0..numChildren
    // Removing a child that is not here does nothing.
    Ptr removeChild(const Ptr& child, bool dispose = false);
    Ptr removeChild(DisplayObject* child, bool dispose = false);
    Ptr removeChildAt(int index, bool dispose = false);
    // Removes children beginIndex..endIndex inclusive (endIndex < 0: to the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
    Ptr getChildAt(int index) const;  // negative counts from the end; nullptr when out of range
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(const Ptr& child, int index);
    void swapChildren(const Ptr& a, const Ptr& b);
    void swapChildrenAt(int a, int b);
    Ptr getChildByName(const std::string& name) const;  // the first direct child of that name
    int numChildren() const { return static_cast<int>(_children.size()); }
    // True for this object itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<Ptr>& children() const { return _children; }

    // A touch group takes the hits of its children as its own.
    bool touchGroup() const { return _touchGroup; }
    void setTouchGroup(bool v) { _touchGroup = v; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& localPoint) override;
    void dispose() override;  // disposes every child too
    void render(Painter& painter) override;
    void broadcastEvent(Event& event) override;
    DisplayObjectContainer* asContainer() override { return this; }

private:
    // This container and every descendant listening to type, in broadcast order (each before its children).
    void gatherListeners(const std::string& type, std::vector<std::weak_ptr<EventDispatcher>>& into);
    std::vector<Ptr> _children;
    bool _touchGroup = false;
};

}  // namespace kit
