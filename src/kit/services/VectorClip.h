#pragma once
// A clip of vector frames: one SVG file whose top-level groups with ids are the frames, in document
// order. Each frame renders on its own into a bitmap trimmed to its drawn pixels.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/services/RgbaBitmap.h"

typedef struct _RsvgHandle RsvgHandle;

namespace kit {

// One rendered frame: its picture and where the picture's top-left pixel lies relative to the clip's
// origin (the SVG's top-left corner), in pixels at the scale it was rendered at. A frame that draws
// nothing gives an empty bitmap at 0, 0.
struct ClipFrame {
    RgbaBitmap bitmap;
    int x = 0;
    int y = 0;
};

class VectorClip {
public:
    // Largest side of a rendered frame, in pixels; bigger frames are refused with a log line.
    static constexpr int MAX_SIDE = 8192;

    // The clip in an SVG file, or null (with a log line) when it cannot be read.
    static std::shared_ptr<VectorClip> load(const std::filesystem::path& file);
    // The same from the file's bytes; name is used in log lines.
    static std::shared_ptr<VectorClip> loadBytes(std::string_view bytes, const std::string& name = "clip");

private:
    struct Made {
        explicit Made() = default;
    };

public:
    // Takes over the handle.
    VectorClip(Made, RsvgHandle* handle, std::vector<std::string> frameIds, double width, double height,
               std::string name);
    ~VectorClip();
    VectorClip(const VectorClip&) = delete;
    VectorClip& operator=(const VectorClip&) = delete;

    int frameCount() const { return static_cast<int>(_frameIds.size()); }
    const std::vector<std::string>& frameIds() const { return _frameIds; }
    // The clip's own size (the SVG's width and height) in stage units.
    double width() const { return _width; }
    double height() const { return _height; }
    // Frame index (from 0) drawn at scale, trimmed to its non-transparent pixels.
    ClipFrame renderFrame(int index, double scale = 1) const;

private:
    RsvgHandle* _handle;
    std::vector<std::string> _frameIds;
    double _width;
    double _height;
    std::string _name;
};

}  // namespace kit
