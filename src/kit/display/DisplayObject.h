#pragma once
// The node of the display tree: a transform (position, pivot, scale, skew, rotation), opacity, visibility and
// touchability, bounds and point conversion between objects, and hit testing. Parents own their children.
#include <memory>
#include <optional>
#include <string>

#include "kit/core/EventDispatcher.h"
#include "kit/core/ITweenable.h"
#include "kit/display/BlendMode.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Rectangle.h"

namespace kit {

class DisplayObjectContainer;
class Stage;
class Painter;

class DisplayObject : public EventDispatcher, public ITweenable {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    void setPosition(double px, double py) { _x = px; _y = py; }
    double pivotX() const { return _pivotX; }
    void setPivotX(double v) { _pivotX = v; }
    double pivotY() const { return _pivotY; }
    void setPivotY(double v) { _pivotY = v; }
    void alignPivotToCentre();  // the pivot at the middle of the object's own bounds
    double scaleX() const { return _scaleX; }
    virtual void setScaleX(double v) { _scaleX = v; }
    double scaleY() const { return _scaleY; }
    virtual void setScaleY(double v) { _scaleY = v; }
    double scale() const { return _scaleX; }
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    double skewX() const { return _skewX; }
    void setSkewX(double v) { _skewX = v; }
    double skewY() const { return _skewY; }
    void setSkewY(double v) { _skewY = v; }
    double rotation() const { return _rotation; }  // radians, clockwise, kept within -pi..pi
    void setRotation(double radians);
    double alpha() const { return _alpha; }
    void setAlpha(double v);  // clamped to 0..1
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }

    DisplayObjectContainer* parent() const { return _parent; }
    DisplayObject* base() const;   // the topmost ancestor (this object when it has no parent)
    Stage* stage() const;          // the stage this object is on, or nullptr
    DisplayObject* root() const;   // the stage's child this object is below (or is), or nullptr off stage
    std::shared_ptr<DisplayObject> sharedFromThis();

    // Width and height of the bounds in the parent's coordinates; the setters change the scale to match.
    double width() const;
    virtual void setWidth(double value);
    double height() const;
    virtual void setHeight(double value);

    // The transform from this object's coordinates to its parent's.
    Matrix transformationMatrix() const;
    // The transform from this object's coordinates to targetSpace's (nullptr: above the topmost ancestor,
    // i.e. stage coordinates for objects on the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds in targetSpace's coordinates, after every scale and rotation on the way.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The object under localPoint (this object, or a descendant for containers), or nullptr. Invisible or
    // untouchable objects are never hit; opacity does not matter.
    virtual DisplayObject* hitTest(const Point& localPoint);

    void removeFromParent(bool dispose = false);
    // Removes the listeners and marks the object disposed; a second call does nothing.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    EventDispatcher* bubbleParent() const override;
    std::optional<TweenProperty> tweenProperty(const std::string& name) override;

    // Draws this object's own content with the painter's current state (transform, alpha, blend mode).
    virtual void render(Painter& painter);
    // Sends event to this object and, for containers, to every descendant (children before grandchildren).
    virtual void broadcastEvent(Event& event);
    // This object as a container, or nullptr: cheaper than a cast on the walks over the whole tree.
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    void broadcastEventWith(const std::string& type, std::any data = {});

protected:
    friend class DisplayObjectContainer;
    // The bounds in targetSpace of a w x h box at this object's origin, and a hit test against that box.
    Rectangle boxBounds(const DisplayObject* targetSpace, double w, double h) const;
    DisplayObject* hitBox(const Point& p, double w, double h);
    void setParent(DisplayObjectContainer* parent) { _parent = parent; }

private:
    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    double _scaleX = 1, _scaleY = 1, _skewX = 0, _skewY = 0, _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _disposed = false;
    bool _removing = false;  // its removal events are being sent
    std::string _name;
    BlendMode _blendMode = BlendMode::Auto;
    DisplayObjectContainer* _parent = nullptr;
};

}  // namespace kit
