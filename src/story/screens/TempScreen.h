#pragma once
// A screen that only runs the celebration parade (six larger mascots, the egg and the chicken, no harp): one
// act 2 s after the start and at every 2-s tick after it, with no music change and no end.
#include <memory>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/raining_coins/celebration/ChickenPopup.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace story {

class TempScreen : public YarnixScreenBase {
public:
    static constexpr double PERIOD = 2;
    static constexpr double POMKIN_SCALE = 0.75;

    TempScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);
    void dispose() override;

    const framework::RandomList<std::shared_ptr<ICelebratable>>& characters() const { return _characters; }
    const std::shared_ptr<framework::PassiveTimer>& timer() const { return _timer; }

protected:
    void initScreen() override;
    void startScreen() override;
    void onBonesTextureParsed(kit::Event& event) override;

private:
    void onTimer();

    std::shared_ptr<framework::PassiveTimer> _timer;
    framework::RandomList<std::shared_ptr<ICelebratable>> _characters;
    std::shared_ptr<ChickenPopup> _chicken;
    double _charY = 0;
    bool _built = false;
};

}  // namespace story
