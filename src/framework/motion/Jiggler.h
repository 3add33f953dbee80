#pragma once
// A short random shake of a display object about the position it had when the jiggler was made.
#include <memory>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace framework {

class Jiggler : public kit::EventDispatcher, public kit::IAnimatable {
protected:
    // Made only through create(), which wires it up; the token keeps the constructor to it and subclasses.
    struct Token {
        explicit Token() = default;
    };

public:
    Jiggler(Token, const std::shared_ptr<kit::DisplayObject>& img);
    static std::shared_ptr<Jiggler> create(const std::shared_ptr<kit::DisplayObject>& img) {
        return std::make_shared<Jiggler>(Token{}, img);
    }
    // A shake of duration steps; 0 or less shakes until taken off the clock.
    void jiggle(const std::shared_ptr<kit::Juggler>& juggler, int duration = 16);
    std::shared_ptr<kit::DisplayObject> img() const { return _img.lock(); }
    void advanceTime(double time) override;
    // Forgets the object and leaves its clock, so a disposed jiggler never moves anything again.
    void dispose();

private:
    std::weak_ptr<kit::DisplayObject> _img;
    double _nStartX = 0, _nStartY = 0;
    double _nCountX = 0, _nCountY = 0;
    double _nDistX = 0, _nDistY = 0;
    double _nSpeedX = 0, _nSpeedY = 0;
    int _elapsed = 0;
};

}  // namespace framework
