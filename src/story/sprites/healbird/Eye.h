#pragma once
// One of the bird's eyes: white, pupil, shine and two sets of lids (happy and sad). The pupil follows a point
// within the white, and a blink shows the lids of the eye's mood for a tenth of a second.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace story {

class Eye : public kit::Sprite, public kit::IAnimatable {
public:
    static inline const std::string TYPE_LEFT = "left";
    static inline const std::string TYPE_RIGHT = "right";

    // Takes "eye_white_", "eye_pupil_", "eye_shine_", "eye_lids_happy_" and "eye_lids_sad_" + type.
    Eye(const DisplayTable& images, std::string type, const std::shared_ptr<kit::Juggler>& clock);
    static std::shared_ptr<Eye> create(const DisplayTable& images, const std::string& type,
                                       const std::shared_ptr<kit::Juggler>& clock) {
        return std::make_shared<Eye>(images, type, clock);
    }

    void look(double stageX, double stageY);
    void lookStraight();
    void blink();
    void closeLids();
    void openLids();
    int mood() const { return _mood; }
    void setMood(int mood) { _mood = mood; }  // shows at the next closing of the lids

    const std::string& type() const { return _type; }
    double maxPupil() const { return _nMaxPupil; }
    const std::shared_ptr<kit::DisplayObject>& pupil() const { return _pupilImg; }
    const std::shared_ptr<kit::DisplayObject>& lidsHappy() const { return _lidsHappyImg; }
    const std::shared_ptr<kit::DisplayObject>& lidsSad() const { return _lidsSadImg; }
    bool blinking() const;

    void advanceTime(double time) override;
    void dispose() override;

private:
    std::string _type;
    std::shared_ptr<kit::DisplayObject> _whiteImg, _pupilImg, _shineImg, _lidsHappyImg, _lidsSadImg;
    std::weak_ptr<kit::Juggler> _clock;
    int _mood;
    int _fps;
    int _blinkTimeout = 0;
    double _nMaxPupil = 0;
};

}  // namespace story
