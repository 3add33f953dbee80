#pragma once
// A sideways sine bounce of a display object about the x it had when the bounce was made.
#include <memory>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace framework {

class BounceX : public kit::EventDispatcher, public kit::IAnimatable {
protected:
    // Made only through create(), which wires it up; the token keeps the constructor to it and subclasses.
    struct Token {
        explicit Token() = default;
    };

public:
    BounceX(Token, const std::shared_ptr<kit::DisplayObject>& item, const std::shared_ptr<kit::Juggler>& juggler,
            double distance = 10, double speed = 0.35);
    static std::shared_ptr<BounceX> create(const std::shared_ptr<kit::DisplayObject>& item,
                                           const std::shared_ptr<kit::Juggler>& juggler, double distance = 10,
                                           double speed = 0.35) {
        return std::make_shared<BounceX>(Token{}, item, juggler, distance, speed);
    }
    void start();
    void stop();
    void fade();  // stops, then fades the object out in 0.3 s, then leaves the clock again
    std::shared_ptr<kit::DisplayObject> item() const { return _item.lock(); }
    void advanceTime(double time) override;
    void dispose();

private:
    std::weak_ptr<kit::DisplayObject> _item;
    std::weak_ptr<kit::Juggler> _juggler;
    double _nStart = 0;
    double _nCounter = 0;
    double _nSpeed = 0.35;
    double _nDistance = 10;
};

}  // namespace framework
