#pragma once
// A playing skeleton: the slots of one armature as images on a sprite, posed every advance from the current
// motion. Sends Event::COMPLETE when a motion that does not loop reaches its end (again on every new pass),
// Armature::LOOP_COMPLETE each time a looping motion wraps.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "kit/bones/Pose.h"
#include "kit/bones/SkeletonData.h"
#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"

namespace kit {

class Image;
class Sprite;
class Texture;

class Armature : public EventDispatcher, public IAnimatable {
public:
    static inline const std::string LOOP_COMPLETE = "loopComplete";

    // The armature called name of data, its slots cut from texture (the skeleton file's whole picture, made at
    // the file's scale). nullptr and a log line when data has no such armature.
    static std::shared_ptr<Armature> create(std::shared_ptr<const SkeletonData> data, const std::string& name,
                                            std::shared_ptr<Texture> texture);
    Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature,
             std::shared_ptr<Texture> texture);
    ~Armature() override;
    Armature(const Armature&) = delete;
    Armature& operator=(const Armature&) = delete;

    const std::string& name() const;
    // The sprite holding one image per slot. Its own coordinates are the skeleton file's pixels (stage units
    // times scale()), so an armature from an "@2x" file is drawn at stage size when its display is scaled by
    // 1/2. It shows the rest pose until the first advance.
    const std::shared_ptr<Sprite>& display() const { return _display; }
    double scale() const { return _scale; }  // pixels of the file per stage unit

    // Starts the named motion from its beginning. An unknown name logs a line and changes nothing.
    bool gotoAndPlay(const std::string& motion);
    // Lets the current motion run on; a motion that does not loop and has ended starts over.
    void play();
    void stop();
    bool isPlaying() const { return _playing; }
    const std::string& currentMotion() const;  // "" before the first gotoAndPlay
    double currentTime() const { return _time; }  // seconds into the current motion

    // Moves the motion on by seconds (nothing while stopped) and poses the display; 0 only poses it.
    void advanceTime(double seconds) override;
    // Puts the slot images into the current pose's depth order (advanceTime does it when the order changes).
    void updateSlotOrder();
    const Pose& pose() const { return _pose; }

    const std::any& userData() const { return _userData; }
    void setUserData(std::any data) { _userData = std::move(data); }

    // Takes the display off its parent and frees it, drops the listeners; a second call does nothing.
    void dispose();
    bool isDisposed() const { return _disposed; }

private:
    void applyPose();

    std::shared_ptr<const SkeletonData> _data;
    const ArmatureData* _armature;
    double _scale;
    std::shared_ptr<Sprite> _display;
    std::vector<std::shared_ptr<Image>> _images;  // in the order of ArmatureData::slots
    std::vector<int> _shownOrder;
    const MotionData* _motion = nullptr;
    double _time = 0;
    bool _playing = false;
    bool _disposed = false;
    Pose _pose;
    std::any _userData;
};

}  // namespace kit
