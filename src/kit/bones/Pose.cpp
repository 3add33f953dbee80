/*
 * Works out where each bone and slot of an armature stands at a given time of a motion. sample
 * starts from the rest values, overwrites the channels that have keys, combines bones with their
 * parents, and then derives slot alpha, depth and draw order. Each call recomputes everything from
 * the armature, so nothing carries over from the previous pose and time may jump either way.
 */
#include "kit/bones/Pose.h"

#include <algorithm>

#include "kit/bones/SkeletonData.h"

namespace kit {

namespace {
// Holds the first value before the first key and the last after the last; linear between.
double valueAt(const std::vector<ChannelKey>& keys, double t) {
    // front() needs at least one key; sample skips empty channels.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t, for which keys must be in time order. The two returns
    // above ensure that it has a predecessor. Keys of 10 at 1 s and 20 at 3 s give f = 0.25 and
    // 12.5 at 1.5 s.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const ChannelKey& k) { return v < k.time; });
    auto prev = next - 1;
    const double span = next->time - prev->time;
    const double f = span > 0.0 ? (t - prev->time) / span : 1.0;
    return prev->value + (next->value - prev->value) * f;
}
}  // namespace

void Pose::sample(const ArmatureData& armature, const MotionData* motion, double time) {
    const std::size_t boneCount = armature.bones.size(), slotCount = armature.slots.size();
    bones.resize(boneCount);
    slots.resize(slotCount);
    drawOrder.resize(slotCount);
    const double t = motion ? motion->localTime(time) : 0.0;

    for (std::size_t i = 0; i < boneCount; ++i) {
        bones[i].local = armature.bones[i].rest;
        bones[i].alpha = armature.bones[i].alpha;
    }
    if (motion) {
        for (const auto& track : motion->bones) {
            if (track.bone < 0 || std::size_t(track.bone) >= boneCount) continue;
            BonePose& bp = bones[std::size_t(track.bone)];
            // Indexed by channel number, so the order here must match that of track.channels.
            double* targets[BONE_CHANNEL_COUNT] = {&bp.local.x,      &bp.local.y,      &bp.local.rotation,
                                                   &bp.local.scaleX, &bp.local.scaleY, &bp.alpha};
            // Keyed values replace the rest value; they are not added to it.
            for (std::size_t c = 0; c < BONE_CHANNEL_COUNT; ++c)
                if (!track.channels[c].empty()) *targets[c] = valueAt(track.channels[c], t);
        }
    }
    // Parents come first, so each parent's world is ready when its children need it.
    for (std::size_t i = 0; i < boneCount; ++i) {
        BonePose& bp = bones[i];
        bp.localMatrix = bp.local.matrix();
        const int p = armature.bones[i].parent;
        // A parent index that is negative or not before i makes the bone a root, since that
        // parent's world would not be ready.
        if (p >= 0 && std::size_t(p) < i) {
            bp.world = bones[std::size_t(p)].world * bp.localMatrix;
            // The parent's alpha already includes its own ancestors: three nested bones of 0.5 end
            // at 0.125.
            bp.alpha *= bones[std::size_t(p)].alpha;
        } else {
            bp.world = bp.localMatrix;
        }
    }

    for (std::size_t i = 0; i < slotCount; ++i) {
        const SlotData& sd = armature.slots[i];
        slots[i].depth = sd.depth;
        // The cast turns a negative bone index into a huge one, so such a slot takes a bone alpha
        // of 1.
        const double boneAlpha = std::size_t(sd.bone) < boneCount ? bones[std::size_t(sd.bone)].alpha : 1.0;
        slots[i].alpha = std::clamp(sd.alpha * boneAlpha, 0.0, 1.0);
    }
    if (motion) {
        for (const auto& track : motion->slots) {
            if (track.slot < 0 || std::size_t(track.slot) >= slotCount) continue;
            for (const auto& key : track.keys) {
                // Depth steps instead of blending: the last key at or before t wins, and before
                // the first key the rest depth stays. The break relies on keys in time order.
                if (key.time > t) break;
                slots[std::size_t(track.slot)].depth = key.depth;
            }
        }
    }
    // Insertion sort: stable, allocation-free, and slot lists are short.
    for (std::size_t i = 0; i < slotCount; ++i) {
        const int idx = int(i);
        std::size_t j = i;
        // Strictly greater keeps slots of equal depth in list order: depths 2, 1, 2 give the order
        // 1, 0, 2.
        while (j > 0 && slots[std::size_t(drawOrder[j - 1])].depth > slots[i].depth) {
            drawOrder[j] = drawOrder[j - 1];
            --j;
        }
        drawOrder[j] = idx;
    }
}

}  // namespace kit
