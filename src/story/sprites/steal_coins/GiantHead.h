#pragma once
// The giant's head: seventeen pictures of the screen gathered into one container that waits hidden below the
// stage, rises into view on request, blinks now and then, follows a point with its eyes and shows a worried
// or an angry face (the angry one for 2 s). It sends "onActivate" when it has fully risen.
#include <array>
#include <memory>
#include <string>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/steal_coins/GiantEye.h"
#include "story/sprites/steal_coins/GiantMouth.h"

namespace story {

class GiantHead : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double ON_SCREEN_Y = -40;
    static constexpr double RISE_TIME = 1;
    static constexpr double ANGRY_TIME = 2;
    static constexpr std::uint32_t BACKING_COLOUR = 0xFFFFCC;
    static const std::array<const char*, 17> PICTURES;

    GiantHead(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, int screenH);
    static std::shared_ptr<GiantHead> create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock,
                                             int screenH);
    // The first of the head's pictures missing from images, or "".
    static std::string missingPicture(const DisplayTable& images);

    void show();
    // Both eyes toward (x, y), a point in the screen's space.
    void look(double x, double y);
    void worried();
    void idle();
    void angry();
    void advanceTime(double time) override;
    // Hidden below the stage again, a rise under way stopped; moods and blinking stay as they are.
    void reset();
    void dispose() override;

    bool isShown = false;
    const std::shared_ptr<GiantEye>& eyeLeft() const { return _eyeL; }
    const std::shared_ptr<GiantEye>& eyeRight() const { return _eyeR; }
    const std::shared_ptr<GiantMouth>& mouth() const { return _mouth; }
    int blinkTarget() const { return _blinkTarget; }
    bool angryRunning() const;

private:
    void build(const DisplayTable& images);
    void startBlinking();
    void onBlinkTick(kit::Event& event);

    std::weak_ptr<kit::Juggler> _juggler;
    int _screenH;
    std::shared_ptr<GiantEye> _eyeL, _eyeR;
    std::shared_ptr<GiantMouth> _mouth;
    framework::RandomList<int> _blinkTimes;
    framework::RandomList<int> _eyeDirections;
    int _blinkTarget = 0;
    std::shared_ptr<framework::PassiveTimer> _blinkTimer;
    double _time = 0;
};

}  // namespace story
