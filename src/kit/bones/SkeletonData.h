#pragma once
// A skeleton file's contents: armatures of bones, slots (pictures cut from the PNG, hung on bones) and
// motions (keyframe tracks over time). Parsed from the JSON that rides in the PNG's "pomkins-skeleton" text
// chunk; src/kit/bones/FORMAT.md describes that JSON. Anything malformed fails the whole parse with a log line.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/bones/BoneTransform.h"
#include "kit/bones/Pose.h"

namespace kit {

struct BoneData {
    std::string name;
    int parent = -1;  // index into ArmatureData::bones, always before this bone; -1 for a root
    BoneTransform rest;
    double alpha = 1;
};

struct TextureRegion {
    int x = 0, y = 0, w = 0, h = 0;  // pixels of the PNG
};

struct SlotData {
    std::string name;
    int bone = 0;
    TextureRegion region;
    double pivotX = 0, pivotY = 0;  // pixels from the region's top left: the point that sits on the bone's origin
    int depth = 0;                  // larger is drawn later (in front)
    double alpha = 1;
};

enum class BoneChannel { X, Y, Rotation, ScaleX, ScaleY, Alpha };
inline constexpr std::size_t BONE_CHANNEL_COUNT = 6;

struct ChannelKey {
    double time = 0;
    double value = 0;
};

// The keys of one bone, per channel, sorted by time; an empty channel keeps the rest value.
struct BoneTrack {
    int bone = 0;
    std::array<std::vector<ChannelKey>, BONE_CHANNEL_COUNT> channels;
    const std::vector<ChannelKey>& keys(BoneChannel c) const { return channels[std::size_t(c)]; }
};

struct DepthKey {
    double time = 0;
    int depth = 0;
};

// Depth changes of one slot, sorted by time; each holds until the next.
struct SlotTrack {
    int slot = 0;
    std::vector<DepthKey> keys;
};

struct MotionData {
    std::string name;
    double duration = 0;  // seconds
    bool loop = false;
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;

    // time wrapped into [0, duration) when looping, else clamped to [0, duration].
    double localTime(double time) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<SlotData> slots;  // in declaration order
    std::vector<MotionData> motions;

    int boneIndex(std::string_view name) const;  // -1 when absent
    int slotIndex(std::string_view name) const;
    const MotionData* motion(std::string_view name) const;
};

class SkeletonData {
public:
    static inline const std::string CHUNK_KEYWORD = "pomkins-skeleton";
    static constexpr int FORMAT_VERSION = 1;

    static std::optional<SkeletonData> parse(std::string_view json);
    // The skeleton inside a PNG: reads the text chunk, parses it and checks every slot's region against the
    // picture's size.
    static std::optional<SkeletonData> fromPng(std::span<const std::uint8_t> png);

    double scale() const { return _scale; }  // PNG pixels per stage unit
    int imageWidth() const { return _imageWidth; }    // 0 unless read from a PNG
    int imageHeight() const { return _imageHeight; }
    const std::vector<ArmatureData>& armatures() const { return _armatures; }
    const ArmatureData* armature(std::string_view name) const;

    // The pose of an armature's motion at time; an empty motion name gives the rest pose. Unknown names log
    // a line and give nullopt.
    std::optional<Pose> sample(std::string_view armature, std::string_view motion, double time) const;

private:
    double _scale = 1;
    int _imageWidth = 0, _imageHeight = 0;
    std::vector<ArmatureData> _armatures;
};

}  // namespace kit
