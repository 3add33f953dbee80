/*
 * Passes calls on to one armature, with an empty pointer standing for the disposed state, which is
 * why the calls here check it first. Position and size live in the armature's display, so the
 * wrapper holds no copy to keep in step. Disposal may happen in the middle of a call, through a
 * listener.
 */
#include "framework/sprites/ArmatureWrapper.h"

#include "kit/bones/Armature.h"
#include "kit/display/Sprite.h"

namespace framework {

ArmatureWrapper::ArmatureWrapper(std::shared_ptr<kit::Armature> armature) : _oArmature(std::move(armature)) {}

ArmatureWrapper::~ArmatureWrapper() = default;

std::shared_ptr<kit::Sprite> ArmatureWrapper::sp() const { return _oArmature ? _oArmature->display() : nullptr; }

void ArmatureWrapper::advanceTime(double seconds) {
    if (_oArmature) _oArmature->advanceTime(seconds);
}

std::string ArmatureWrapper::movementID() const { return _oArmature ? _oArmature->currentMotion() : std::string(); }

void ArmatureWrapper::gotoAndPlay(const std::string& motion) {
    if (_oArmature) _oArmature->gotoAndPlay(motion);
}

void ArmatureWrapper::play() {
    if (_oArmature) _oArmature->play();
}

void ArmatureWrapper::stop() {
    if (!_oArmature) return;
    _oArmature->advanceTime(0);
    // A completion sent by that advance may have disposed this wrapper.
    if (_oArmature) _oArmature->stop();
}

double ArmatureWrapper::x() const { return _oArmature ? _oArmature->display()->x() : 0; }
void ArmatureWrapper::setX(double v) {
    if (_oArmature) _oArmature->display()->setX(v);
}
double ArmatureWrapper::y() const { return _oArmature ? _oArmature->display()->y() : 0; }
void ArmatureWrapper::setY(double v) {
    if (_oArmature) _oArmature->display()->setY(v);
}
double ArmatureWrapper::width() const { return _oArmature ? _oArmature->display()->width() : 0; }
double ArmatureWrapper::height() const { return _oArmature ? _oArmature->display()->height() : 0; }

void ArmatureWrapper::dispose() {
    if (!_oArmature) return;
    // The member is emptied before the armature is disposed, so a call coming back in meanwhile
    // finds the wrapper already disposed; the local pointer keeps the armature alive until the
    // end.
    auto armature = std::move(_oArmature);
    _oArmature.reset();
    armature->dispose();  // takes the display off its parent
}

}  // namespace framework
