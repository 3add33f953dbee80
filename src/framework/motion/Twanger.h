#pragma once
// A rotation wobble that dies away like a plucked spring; sends "onComplete" when it has.
#include <memory>

#include "framework/motion/Wiggle.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"

namespace framework {

class Twanger : public Wiggle, public kit::IAnimatable {
protected:
    // Made only through create(), which wires it up; the token keeps the constructor to it and subclasses.
    struct Token {
        explicit Token() = default;
    };

public:
    static constexpr double MAX_R = 0.1;
    Twanger(Token, const std::shared_ptr<kit::DisplayObject>& img, const std::shared_ptr<kit::Juggler>& juggler,
            double scale = 1, double decay = 0.95);
    static std::shared_ptr<Twanger> create(const std::shared_ptr<kit::DisplayObject>& img,
                                           const std::shared_ptr<kit::Juggler>& juggler, double scale = 1,
                                           double decay = 0.95) {
        return std::make_shared<Twanger>(Token{}, img, juggler, scale, decay);
    }
    void start();
    bool isTwanging() const { return _nMaxR > 0; }
    void advanceTime(double time) override;
    void flipScale() { _nScale = -_nScale; }
    void wiggle() override;
    void stopTwang();
    void dispose() override;

private:
    std::weak_ptr<kit::Juggler> _juggler;
    double _nBaseR = 0;
    double _nScale = 1;
    double _nDecay = 0.95;
};

}  // namespace framework
