#pragma once
// A parade mascot: walks in from beyond one side, bobbing, jiggles twice and walks off beyond a side drawn anew.
#include <memory>
#include <string>

#include "story/sprites/character/HarpPomkin.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace story {

class HappyPomkin : public HarpPomkin, public ICelebratable {
public:
    static std::shared_ptr<HappyPomkin> create(const DisplayTable& pictures, const std::string& prefix,
                                               const std::shared_ptr<kit::Juggler>& clock, double screenW);
    HappyPomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock, double screenW);

    void activate() override;
    void dispose() override;

    double offRight() const { return _offR; }
    double offLeft() const { return _offL; }

protected:
    void onHopComplete() override;

private:
    double _screenW;
    double _offR;
    double _offL = -60;
};

}  // namespace story
