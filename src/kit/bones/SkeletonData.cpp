/*
 * Turns skeleton JSON, alone or out of a PNG text chunk, into checked armature data, and samples
 * poses from it. SkeletonData::parse() walks down from the root to armatures, and the small
 * readers below call fail() at the first bad field, so a caller gets a whole skeleton or nullopt.
 * Names become indices on the way, which is why an armature's bones are read before its slots and
 * both before its motions. fromPng() adds a check against the picture's size, and sample() finds
 * the named data and leaves the computing to Pose.
 */
#include "kit/bones/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "kit/bones/PngTextChunk.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {

using json = nlohmann::json;

// Thrown inside the parser only; parse() turns it into one log line.
struct Invalid {
    std::string message;
};

// Throws with the place in front, as in: armature "hero" slot "arm": missing "bone". It does not
// return, so callers may use a value straight after the check, as number() does with v.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Invalid{where + ": " + what}; }

std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return out;
}

// A key set to null counts as absent, so it takes the default wherever there is one. The pointer
// refers into obj.
const json* field(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// Without a fallback the key is required. The fallback covers only an absent or null value; a
// present one of the wrong type still fails.
double number(const json& obj, const char* key, const std::string& where, std::optional<double> fallback = {}) {
    const json* v = field(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        fail(where, "missing " + inQuotes(key));
    }
    if (!v->is_number()) fail(where, inQuotes(key) + " is not a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) fail(where, inQuotes(key) + " is not finite");
    return d;
}

int whole(const json& obj, const char* key, const std::string& where, std::optional<int> fallback = {}) {
    const double d = number(obj, key, where, fallback ? std::optional<double>(*fallback) : std::nullopt);
    // 2.0 passes and 2.5 fails. The range is tested before the cast because converting an
    // out-of-range double to int is undefined.
    if (d != std::floor(d) || std::fabs(d) > double(std::numeric_limits<int>::max()))
        fail(where, inQuotes(key) + " is not a whole number");
    return int(d);
}

std::string text(const json& obj, const char* key, const std::string& where) {
    const json* v = field(obj, key);
    if (!v) fail(where, "missing " + inQuotes(key));
    // An empty name is refused; for a motion it could not be asked for, since sample() takes an
    // empty motion name as the rest pose.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) fail(where, inQuotes(key) + " is not a name");
    return v->get<std::string>();
}

bool flag(const json& obj, const char* key, const std::string& where, bool fallback) {
    const json* v = field(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(where, inQuotes(key) + " is not true or false");
    return v->get<bool>();
}

const json& objectIn(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "not an object");
    return v;
}

// An optional array (absent: empty) or a required one.
const json& arrayOf(const json& obj, const char* key, const std::string& where, bool required) {
    // Static because a reference to it is returned and must outlive the call.
    static const json empty = json::array();
    const json* v = field(obj, key);
    if (!v) {
        if (required) fail(where, "missing " + inQuotes(key));
        return empty;
    }
    if (!v->is_array()) fail(where, inQuotes(key) + " is not a list");
    return *v;
}

const json& mapOf(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::object();
    const json* v = field(obj, key);
    if (!v) return empty;
    if (!v->is_object()) fail(where, inQuotes(key) + " is not an object");
    return *v;
}

// Three passes: read the bones and index them by name, resolve the parent names, then reorder.
// Resolving waits for the whole list because a bone may name a parent declared after it.
std::vector<BoneData> parseBones(const json& list, const std::string& where) {
    if (list.empty()) fail(where, "no bones");
    struct Raw {
        BoneData bone;
        std::string parentName;
    };
    std::vector<Raw> raw;
    std::unordered_map<std::string, int> byName;
    for (const auto& item : list) {
        const std::string at = where + " bone " + std::to_string(raw.size());
        objectIn(item, at);
        Raw r;
        r.bone.name = text(item, "name", at);
        const std::string here = where + " bone " + inQuotes(r.bone.name);
        // raw.size() is this bone's position, since it is pushed only at the end of the loop body.
        if (!byName.emplace(r.bone.name, int(raw.size())).second) fail(here, "named twice");
        if (const json* p = field(item, "parent")) {
            if (!p->is_string()) fail(here, "\"parent\" is not a name");
            r.parentName = p->get<std::string>();
        }
        r.bone.rest.x = number(item, "x", here, 0.0);
        r.bone.rest.y = number(item, "y", here, 0.0);
        r.bone.rest.rotation = number(item, "rotation", here, 0.0);
        r.bone.rest.scaleX = number(item, "scaleX", here, 1.0);
        r.bone.rest.scaleY = number(item, "scaleY", here, 1.0);
        r.bone.alpha = number(item, "alpha", here, 1.0);
        raw.push_back(std::move(r));
    }
    std::vector<int> parentOf(raw.size(), -1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // An absent, null or empty parent makes a root, whose parentOf stays -1.
        if (raw[i].parentName.empty()) continue;
        auto it = byName.find(raw[i].parentName);
        if (it == byName.end())
            fail(where + " bone " + inQuotes(raw[i].bone.name), "unknown parent " + inQuotes(raw[i].parentName));
        parentOf[i] = it->second;
    }
    // Parents first, otherwise in declaration order; a bone met again while its own chain is open is a cycle.
    enum class Mark { None, Open, Done };
    // Open marks bones on the chain being climbed, Done those already placed in order. Each chain
    // is closed before the next start, so an Open bone can only belong to the current one.
    std::vector<Mark> mark(raw.size(), Mark::None);
    std::vector<int> order, newIndex(raw.size(), -1);
    for (std::size_t start = 0; start < raw.size(); ++start) {
        std::vector<int> chain;
        // Climbs until it passes a root or meets a placed bone. With hand (0) under arm (1) under
        // body (2), start 0 collects 0, 1, 2 and the later starts collect nothing. A bone that is
        // its own parent is found Open on the second step.
        for (int i = int(start); i >= 0 && mark[std::size_t(i)] != Mark::Done; i = parentOf[std::size_t(i)]) {
            if (mark[std::size_t(i)] == Mark::Open)
                fail(where + " bone " + inQuotes(raw[std::size_t(i)].bone.name), "its parents form a cycle");
            mark[std::size_t(i)] = Mark::Open;
            chain.push_back(i);
        }
        // The chain runs from child to ancestor, so it is read backwards: the example gives order
        // 2, 1, 0 and newIndex 2 for hand, 1 for arm, 0 for body.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            mark[std::size_t(*it)] = Mark::Done;
            newIndex[std::size_t(*it)] = int(order.size());
            order.push_back(*it);
        }
    }
    std::vector<BoneData> bones;
    bones.reserve(raw.size());
    for (int i : order) {
        BoneData b = std::move(raw[std::size_t(i)].bone);
        const int p = parentOf[std::size_t(i)];
        // parentOf holds file positions, but the result needs positions in the new list: arm's
        // parent 2 becomes 0.
        b.parent = p < 0 ? -1 : newIndex[std::size_t(p)];
        bones.push_back(std::move(b));
    }
    return bones;
}

// arm must already hold its bones, since each slot's bone name is looked up there.
std::vector<SlotData> parseSlots(const json& list, const ArmatureData& arm, const std::string& where) {
    std::vector<SlotData> slots;
    for (const auto& item : list) {
        const std::string at = where + " slot " + std::to_string(slots.size());
        objectIn(item, at);
        SlotData s;
        s.name = text(item, "name", at);
        const std::string here = where + " slot " + inQuotes(s.name);
        if (std::any_of(slots.begin(), slots.end(), [&](const SlotData& o) { return o.name == s.name; }))
            fail(here, "named twice");
        const std::string boneName = text(item, "bone", here);
        s.bone = arm.boneIndex(boneName);
        if (s.bone < 0) fail(here, "unknown bone " + inQuotes(boneName));
        const json* region = field(item, "region");
        if (!region) fail(here, "missing \"region\"");
        objectIn(*region, here + " region");
        s.region = {whole(*region, "x", here), whole(*region, "y", here), whole(*region, "w", here),
                    whole(*region, "h", here)};
        // A position may be 0 but a size must be at least 1. fromPng() relies on this when it
        // converts the values to unsigned.
        if (s.region.x < 0 || s.region.y < 0 || s.region.w <= 0 || s.region.h <= 0)
            fail(here, "empty or negative region");
        // Without a pivot the region's top left corner stays the pivot; with one, both x and y are
        // required.
        if (const json* pivot = field(item, "pivot")) {
            objectIn(*pivot, here + " pivot");
            s.pivotX = number(*pivot, "x", here + " pivot");
            s.pivotY = number(*pivot, "y", here + " pivot");
        }
        // Without z a slot's depth is its own position, so slots that all omit it draw in file
        // order, the third at depth 2.
        s.depth = whole(item, "z", here, int(slots.size()));
        s.alpha = number(item, "alpha", here, 1.0);
        slots.push_back(std::move(s));
    }
    return slots;
}

double keyTime(const json& key, const MotionData& m, const std::string& where) {
    objectIn(key, where);
    const double t = number(key, "t", where);
    // The tolerance admits a time that rounding has put just past the end, and min() brings it
    // back: with duration 1, a key at 1.0000000005 is stored as 1.
    if (t < 0.0 || t > m.duration + 1e-9) fail(where, "key time " + fmtNum(t) + " outside the motion");
    return std::min(t, m.duration);
}

MotionData parseMotion(const json& item, const ArmatureData& arm, const std::string& where) {
    MotionData m;
    m.name = text(item, "name", where);
    const std::string here = where + " motion " + inQuotes(m.name);
    m.duration = number(item, "duration", here);
    if (m.duration < 0.0) fail(here, "negative duration");
    m.loop = flag(item, "loop", here, false);

    // Pairs each JSON key with its channel. A new channel needs an entry here besides the enum and
    // BONE_CHANNEL_COUNT, or its values are ignored.
    static const std::pair<const char*, BoneChannel> channels[] = {
        {"x", BoneChannel::X},           {"y", BoneChannel::Y},
        {"rotation", BoneChannel::Rotation}, {"scaleX", BoneChannel::ScaleX},
        {"scaleY", BoneChannel::ScaleY}, {"alpha", BoneChannel::Alpha},
    };
    for (const auto& [boneName, keys] : mapOf(item, "bones", here).items()) {
        const std::string at = here + " bone " + inQuotes(boneName);
        BoneTrack track;
        track.bone = arm.boneIndex(boneName);
        if (track.bone < 0) fail(at, "unknown bone");
        if (!keys.is_array()) fail(at, "keys are not a list");
        for (const auto& key : keys) {
            const double t = keyTime(key, m, at);
            // One key may set several channels: t 0.5 with x 3 and rotation 10 adds a key to X and
            // one to Rotation, and none to the others.
            for (const auto& [name, channel] : channels)
                if (field(key, name)) track.channels[std::size_t(channel)].push_back({t, number(key, name, at)});
        }
        // The file may list keys in any order. The stable sort leaves keys of equal time in file
        // order.
        for (auto& ch : track.channels)
            std::stable_sort(ch.begin(), ch.end(), [](const ChannelKey& l, const ChannelKey& r) { return l.time < r.time; });
        m.bones.push_back(std::move(track));
    }
    for (const auto& [slotName, keys] : mapOf(item, "slots", here).items()) {
        const std::string at = here + " slot " + inQuotes(slotName);
        SlotTrack track;
        track.slot = arm.slotIndex(slotName);
        if (track.slot < 0) fail(at, "unknown slot");
        if (!keys.is_array()) fail(at, "keys are not a list");
        // Unlike the bone channels, z is required in each slot key.
        for (const auto& key : keys) track.keys.push_back({keyTime(key, m, at), whole(key, "z", at)});
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const DepthKey& l, const DepthKey& r) { return l.time < r.time; });
        m.slots.push_back(std::move(track));
    }
    return m;
}

// The index identifies the armature in messages only until its name has been read.
ArmatureData parseArmature(const json& item, std::size_t index) {
    objectIn(item, "armature " + std::to_string(index));
    ArmatureData arm;
    arm.name = text(item, "name", "armature " + std::to_string(index));
    const std::string where = "armature " + inQuotes(arm.name);
    arm.bones = parseBones(arrayOf(item, "bones", where, true), where);
    arm.slots = parseSlots(arrayOf(item, "slots", where, false), arm, where);
    for (const auto& motion : arrayOf(item, "motions", where, false)) {
        objectIn(motion, where + " motion");
        MotionData m = parseMotion(motion, arm, where);
        // Tested before the push, or the motion would find itself.
        if (arm.motion(m.name)) fail(where + " motion " + inQuotes(m.name), "named twice");
        arm.motions.push_back(std::move(m));
    }
    return arm;
}

}  // namespace

double MotionData::localTime(double time) const {
    // Leaving early for a zero duration also keeps it out of the fmod() below.
    if (!std::isfinite(time) || duration <= 0.0) return 0.0;
    if (!loop) return std::clamp(time, 0.0, duration);
    double r = std::fmod(time, duration);
    // fmod() keeps the sign of time: with duration 2, a time of -0.5 leaves -0.5, which becomes
    // 1.5.
    if (r < 0.0) r += duration;
    // Adding duration to a tiny negative remainder can round to duration itself, which is outside
    // the wrapped range.
    return r >= duration ? 0.0 : r;
}

int ArmatureData::boneIndex(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return int(i);
    return -1;
}

int ArmatureData::slotIndex(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return int(i);
    return -1;
}

// The pointer refers into motions, so adding a motion can invalidate it.
const MotionData* ArmatureData::motion(std::string_view n) const {
    for (const auto& m : motions)
        if (m.name == n) return &m;
    return nullptr;
}

// Syntax errors are caught apart from errors in the content, so their log lines differ. Both end
// as nullopt.
std::optional<SkeletonData> SkeletonData::parse(std::string_view source) {
    json root;
    try {
        root = json::parse(source.begin(), source.end());
    } catch (const json::exception& e) {
        trace("SkeletonData: bad JSON: ", e.what());
        return std::nullopt;
    }
    try {
        SkeletonData data;
        objectIn(root, "skeleton");
        // A file without a version is read as the current one.
        const int version = whole(root, "version", "skeleton", FORMAT_VERSION);
        if (version < 1 || version > FORMAT_VERSION) fail("skeleton", "unsupported version " + fmtNum(version));
        data._scale = number(root, "scale", "skeleton", 1.0);
        if (data._scale <= 0.0) fail("skeleton", "\"scale\" must be above 0");
        const json& list = arrayOf(root, "armatures", "skeleton", true);
        if (list.empty()) fail("skeleton", "no armatures");
        for (std::size_t i = 0; i < list.size(); ++i) {
            ArmatureData arm = parseArmature(list[i], i);
            if (data.armature(arm.name)) fail("armature " + inQuotes(arm.name), "named twice");
            data._armatures.push_back(std::move(arm));
        }
        return data;
    } catch (const Invalid& e) {
        trace("SkeletonData: ", e.message);
    } catch (const json::exception& e) {
        trace("SkeletonData: ", e.what());
    }
    return std::nullopt;
}

std::optional<SkeletonData> SkeletonData::fromPng(std::span<const std::uint8_t> png) {
    auto size = PngTextChunk::imageSize(png);
    if (!size) return std::nullopt;
    auto source = PngTextChunk::read(png, CHUNK_KEYWORD);
    if (!source) return std::nullopt;
    auto data = parse(*source);
    if (!data) return std::nullopt;
    const auto [w, h] = *size;
    for (const auto& arm : data->_armatures) {
        for (const auto& s : arm.slots) {
            // Widened before adding, because two large ints could overflow. A region may touch the
            // edge: x 60 with w 4 fits a picture 64 wide.
            if (std::uint64_t(s.region.x) + std::uint64_t(s.region.w) > w ||
                std::uint64_t(s.region.y) + std::uint64_t(s.region.h) > h) {
                trace("SkeletonData: armature ", inQuotes(arm.name), " slot ", inQuotes(s.name),
                      ": region outside the ", w, " x ", h, " picture");
                return std::nullopt;
            }
        }
    }
    // The picture's size is unsigned, so a value beyond int's range is held at its maximum.
    data->_imageWidth = int(std::min<std::uint32_t>(w, std::numeric_limits<int>::max()));
    data->_imageHeight = int(std::min<std::uint32_t>(h, std::numeric_limits<int>::max()));
    return data;
}

// Gives null without logging, which lets parse() use it to test for repeated names.
const ArmatureData* SkeletonData::armature(std::string_view name) const {
    for (const auto& a : _armatures)
        if (a.name == name) return &a;
    return nullptr;
}

std::optional<Pose> SkeletonData::sample(std::string_view armatureName, std::string_view motionName,
                                         double time) const {
    const ArmatureData* arm = armature(armatureName);
    if (!arm) {
        trace("SkeletonData: unknown armature ", inQuotes(armatureName));
        return std::nullopt;
    }
    const MotionData* motion = nullptr;
    if (!motionName.empty()) {
        motion = arm->motion(motionName);
        if (!motion) {
            trace("SkeletonData: armature ", inQuotes(armatureName), " has no motion ", inQuotes(motionName));
            return std::nullopt;
        }
    }
    // Each call fills a new Pose. A caller that samples every frame can keep one and call its
    // sample() instead, to reuse the storage.
    Pose pose;
    pose.sample(*arm, motion, time);
    return pose;
}

}  // namespace kit
