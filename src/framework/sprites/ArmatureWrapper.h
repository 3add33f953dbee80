#pragma once
// One handle on a skeletal armature for the screens: advances it on whatever clock holds the wrapper, switches
// its motions, exposes its display and disposes it. The armature itself sends ANIM_COMPLETE; the wrapper sends
// nothing.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"

namespace kit {
class Armature;
class Sprite;
}  // namespace kit

namespace framework {

class ArmatureWrapper : public kit::IAnimatable {
public:
    static inline const std::string ANIM_COMPLETE = "complete";

    explicit ArmatureWrapper(std::shared_ptr<kit::Armature> armature);
    static std::shared_ptr<ArmatureWrapper> create(std::shared_ptr<kit::Armature> armature) {
        return std::make_shared<ArmatureWrapper>(std::move(armature));
    }
    ~ArmatureWrapper() override;
    ArmatureWrapper(const ArmatureWrapper&) = delete;
    ArmatureWrapper& operator=(const ArmatureWrapper&) = delete;

    // nullptr once disposed; every operation below does nothing (or gives 0 or "") then.
    const std::shared_ptr<kit::Armature>& armature() const { return _oArmature; }
    std::shared_ptr<kit::Sprite> sp() const;

    void advanceTime(double seconds) override;
    std::string movementID() const;
    void gotoAndPlay(const std::string& motion);
    void play();
    // Poses the display at the current time first, so a motion chosen just before shows its start.
    void stop();

    double x() const;
    void setX(double v);
    double y() const;
    void setY(double v);
    double width() const;   // the display's size in its parent
    double height() const;

    // Takes the display off its parent and disposes the armature; later calls do nothing.
    void dispose();

private:
    std::shared_ptr<kit::Armature> _oArmature;
};

}  // namespace framework
