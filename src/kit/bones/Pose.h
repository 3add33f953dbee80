#pragma once
// An armature's pose at one moment of a motion: every bone's local and world transform, every slot's depth
// and alpha, and the slots in drawing order. Sampling again reuses the storage, so a playing armature
// allocates nothing per frame.
#include <vector>

#include "kit/bones/Affine2D.h"
#include "kit/bones/BoneTransform.h"

namespace kit {

struct ArmatureData;
struct MotionData;

struct BonePose {
    BoneTransform local;
    Affine2D localMatrix;
    Affine2D world;      // in the armature's own coordinates
    double alpha = 1;    // multiplied down the parent chain
};

struct SlotPose {
    int depth = 0;
    double alpha = 1;  // the slot's own alpha times its bone's, 0 to 1
};

struct Pose {
    std::vector<BonePose> bones;  // in the order of ArmatureData::bones
    std::vector<SlotPose> slots;  // in the order of ArmatureData::slots
    std::vector<int> drawOrder;   // slot indices, back to front: by depth, ties in declaration order

    // The pose of motion at time seconds (wrapped when it loops, else clamped); the rest pose when motion
    // is null. motion must belong to armature.
    void sample(const ArmatureData& armature, const MotionData* motion, double time);
};

}  // namespace kit
