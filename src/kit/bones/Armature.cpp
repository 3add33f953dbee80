/*
 * Shows a skeleton as a Sprite with one Image per slot and animates it. Each advanceTime() moves
 * the clock of the current motion, samples the pose at that time, copies it onto the images and
 * only then sends events. _images, the armature's slots and the pose's slots share one index, so
 * their order must stay the same; drawing order is changed only among the sprite's children.
 */
#include "kit/bones/Armature.h"

#include <cmath>

#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

namespace kit {

std::shared_ptr<Armature> Armature::create(std::shared_ptr<const SkeletonData> data, const std::string& name,
                                           std::shared_ptr<Texture> texture) {
    const ArmatureData* armature = data ? data->armature(name) : nullptr;
    if (!armature) {
        trace("Armature > no armature named ", name);
        return nullptr;
    }
    // The armature reference points into data, which the new object keeps alive through its shared
    // pointer.
    return std::make_shared<Armature>(std::move(data), *armature, std::move(texture));
}

Armature::Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature,
                   std::shared_ptr<Texture> texture)
    : _data(std::move(data)), _armature(&armature), _scale(_data->scale()), _display(Sprite::create()) {
    if (!texture) texture = Texture::empty(_data->imageWidth() / _scale, _data->imageHeight() / _scale);
    _images.reserve(armature.slots.size());
    for (const SlotData& slot : armature.slots) {
        const TextureRegion& r = slot.region;
        // Sizes are divided by the scale here and multiplied back in applyPose(). With a scale of
        // 2, a region 100 wide gives a quad of 50, which an unscaled bone draws at 100.
        Rectangle region(r.x / _scale, r.y / _scale, r.w / _scale, r.h / _scale);
        auto image = Image::create(Texture::fromTexture(texture, region));
        image->setQuadSize(region.width, region.height);
        image->setName(slot.name);
        image->setPivotX(slot.pivotX / _scale);
        image->setPivotY(slot.pivotY / _scale);
        _images.push_back(image);
        _display->addChild(image);
    }
    // Sampled without a motion so that the images are placed before anything plays.
    _pose.sample(*_armature, nullptr, 0);
    applyPose();
}

Armature::~Armature() = default;

const std::string& Armature::name() const { return _armature->name; }

const std::string& Armature::currentMotion() const {
    // Static, so the returned reference stays valid when there is no motion.
    static const std::string none;
    return _motion ? _motion->name : none;
}

// Only resets the clock; the images change at the next advanceTime().
bool Armature::gotoAndPlay(const std::string& motion) {
    if (_disposed) return false;
    const MotionData* m = _armature->motion(motion);
    if (!m) {
        trace("Armature > ", _armature->name, " has no motion named ", motion);
        return false;
    }
    _motion = m;
    _time = 0;
    _playing = true;
    return true;
}

void Armature::play() {
    if (_disposed || !_motion) return;
    // A finished one-shot motion starts over, while a stopped one resumes where it was.
    if (!_motion->loop && _time >= _motion->duration) _time = 0;
    _playing = true;
}

void Armature::stop() { _playing = false; }

void Armature::advanceTime(double seconds) {
    if (_disposed) return;
    // The negated test also catches NaN. An infinite step would make fmod return NaN.
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
    bool completed = false, wrapped = false;
    if (_playing && _motion) {
        _time += seconds;
        const double duration = _motion->duration;
        if (_motion->loop) {
            if (duration > 0 && _time >= duration) {
                // With a duration of 1.5, a time of 4.6 wraps to 0.1. Three ends were passed, but
                // LOOP_COMPLETE is sent once per call.
                _time = std::fmod(_time, duration);
                wrapped = true;
            }
        } else if (_time >= duration) {
            // Held exactly at the end, so the last pose is shown however far the step overshot.
            _time = duration;
            _playing = false;
            completed = true;
        }
    }
    _pose.sample(*_armature, _motion, _time);
    applyPose();
    // Listeners may switch motions or dispose this armature: the pose is already applied.
    if (wrapped) dispatchEventWith(LOOP_COMPLETE);
    if (completed && !_disposed) dispatchEventWith(Event::COMPLETE);
}

void Armature::applyPose() {
    for (std::size_t i = 0; i < _images.size(); ++i) {
        const Affine2D& w = _pose.bones[std::size_t(_armature->slots[i].bone)].world;
        // The display's units are pixels: the bone's world matrix (stage units) scaled by the file's scale,
        // split into the display object's scale and skew (no rotation: the skew carries it).
        const double a = w.a * _scale, b = w.b * _scale, c = w.c * _scale, d = w.d * _scale;
        Image& image = *_images[i];
        image.setPosition(w.tx * _scale, w.ty * _scale);
        const double skewX = std::atan2(-c, d), skewY = std::atan2(b, a);
        image.setScaleX(std::hypot(a, b));
        image.setScaleY(std::hypot(c, d));
        // Equal angles mean a plain rotation: for a quarter turn (a=0, b=1, c=-1, d=0) both are
        // pi/2. A mirrored matrix (a=-1, d=1) gives 0 and pi and needs the skews. Each branch
        // resets the other's fields, which would otherwise linger from the previous frame.
        if (std::abs(skewX - skewY) < 1e-12) {
            image.setSkewX(0);
            image.setSkewY(0);
            image.setRotation(skewY);
        } else {
            image.setRotation(0);
            image.setSkewX(skewX);
            image.setSkewY(skewY);
        }
        image.setAlpha(_pose.slots[i].alpha);
    }
    if (_pose.drawOrder != _shownOrder) updateSlotOrder();
}

void Armature::updateSlotOrder() {
    if (_disposed) return;
    // Filling positions from the bottom up means a later move does not disturb those already
    // settled.
    for (std::size_t k = 0; k < _pose.drawOrder.size(); ++k)
        _display->setChildIndex(_images[std::size_t(_pose.drawOrder[k])], int(k));
    _shownOrder = _pose.drawOrder;
}

void Armature::dispose() {
    if (_disposed) return;
    // Set first, so that a listener calling back into dispose() or advanceTime() returns at once.
    _disposed = true;
    _playing = false;
    _display->removeFromParent();
    _display->dispose();
    _images.clear();
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);  // a clock holding the armature itself lets it go
    removeEventListeners(Event::COMPLETE);
    removeEventListeners(LOOP_COMPLETE);
}

}  // namespace kit
