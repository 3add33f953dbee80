#pragma once
// Turns the bytes of a skeleton file (a PNG carrying its skeleton, see FORMAT.md) into skeleton data and one
// texture, on a later frame, and builds armatures from them. parseData only queues the bytes; the work is done
// on the factory's next advanceTime, which then sends Event::COMPLETE once, also when the file was bad
// (hasData() is false then and the log says why), so nobody waits forever. Put the factory on a clock, or
// use the parseData that takes one: it joins that clock and leaves it after reporting.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

class Armature;
class Juggler;
class SkeletonData;
class Texture;

class BonesFactory : public EventDispatcher, public IAnimatable {
public:
    // textures makes the picture's texture; without one the armatures get empty textures of the right size
    // (for tools and tests that need no drawing).
    explicit BonesFactory(std::optional<TextureFactory> textures = std::nullopt);
    ~BonesFactory() override;
    BonesFactory(const BonesFactory&) = delete;
    BonesFactory& operator=(const BonesFactory&) = delete;

    // Queues the file's bytes (source names it in log lines). A second call before the work is done replaces
    // the queued bytes; there is still one report.
    void parseData(std::vector<std::uint8_t> bytes, std::string source = "");
    // The same, and the factory joins clock until it has reported.
    void parseData(std::vector<std::uint8_t> bytes, Juggler& clock, std::string source = "");
    // The same for bytes held in a string (what the asset files give).
    void parseData(std::string_view bytes, std::string source = "");
    void parseData(std::string_view bytes, Juggler& clock, std::string source = "");

    // Does the queued work, if any, and reports it.
    void advanceTime(double seconds) override;

    bool isPending() const { return _pending; }
    bool hasData() const { return _data != nullptr; }
    const std::shared_ptr<const SkeletonData>& data() const { return _data; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }

    // A new armature of the parsed file; nullptr and a log line before the data is there or for an unknown
    // name.
    std::shared_ptr<Armature> buildArmature(const std::string& name) const;

    // Drops queued work (no report comes), the listeners, the data and the texture; leaves its clock.
    // A second call does nothing.
    void dispose();
    bool isDisposed() const { return _disposed; }

private:
    void parseNow(const std::vector<std::uint8_t>& bytes);

    std::optional<TextureFactory> _textures;
    std::vector<std::uint8_t> _bytes;
    std::string _source;
    bool _pending = false;
    bool _disposed = false;
    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<Texture> _texture;
};

}  // namespace kit
