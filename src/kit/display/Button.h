#pragma once
// A tappable picture: shrinks (or shows its down picture) while pressed, fades when disabled, and sends a
// bubbling "triggered" when a touch that began on it ends on or near it.
#include <memory>
#include <string>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Image;
class Sprite;
class Texture;

class Button : public DisplayObjectContainer {
public:
    static inline const std::string STATE_UP = "up";
    static inline const std::string STATE_DOWN = "down";
    static inline const std::string STATE_DISABLED = "disabled";
    // A touch that strays this far (stage units) outside the button no longer presses it.
    static constexpr double MAX_DRAG_DIST = 50;

    Button(std::shared_ptr<Texture> upState, std::shared_ptr<Texture> downState = nullptr);
    // Made through create(): the button listens to its own touches.
    static std::shared_ptr<Button> create(std::shared_ptr<Texture> upState,
                                          std::shared_ptr<Texture> downState = nullptr);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);  // a disabled button takes no touches
    const std::string& state() const { return _state; }
    void setState(const std::string& state);
    double scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(double s) { _scaleWhenDown = s; }
    double alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(double a) { _alphaWhenDisabled = a; }
    const std::shared_ptr<Texture>& upState() const { return _upState; }
    void setUpState(std::shared_ptr<Texture> t);
    const std::shared_ptr<Texture>& downState() const { return _downState; }
    void setDownState(std::shared_ptr<Texture> t);
    // The content every state draws (the picture, and whatever a caller adds, such as a label).
    const std::shared_ptr<Sprite>& contents() const { return _contents; }

private:
    void listen();
    void onTouch(Event& event);
    std::shared_ptr<Texture> _upState;
    std::shared_ptr<Texture> _downState;
    std::shared_ptr<Sprite> _contents;
    std::shared_ptr<Image> _body;
    std::string _state = STATE_UP;
    bool _enabled = true;
    bool _triggerPending = false;
    double _scaleWhenDown = 0.9;
    double _alphaWhenDisabled = 0.5;
};

}  // namespace kit
