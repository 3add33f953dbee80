#pragma once
// One SVG picture of an atlas: its size in stage units, its pivot if it names one, and its rendering at a scale.
#include <filesystem>
#include <optional>
#include <string>

#include "PngWriter.h"

namespace tools {

struct Pivot {
    double x = 0;
    double y = 0;
};

class SvgPicture {
public:
    // Reads and checks the file; a file that is not a well-formed SVG with a size raises a ToolError naming it.
    explicit SvgPicture(std::filesystem::path file);

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    int unitWidth() const { return _unitWidth; }    // the SVG's width in stage units, rounded up
    int unitHeight() const { return _unitHeight; }
    const std::optional<Pivot>& pivot() const { return _pivot; }

    // The picture drawn at the scale onto a canvas of unitWidth*scale by unitHeight*scale, straight alpha.
    RgbaImage render(int scale) const;

private:
    std::filesystem::path _file;
    std::string _name;
    double _width = 0;
    double _height = 0;
    int _unitWidth = 0;
    int _unitHeight = 0;
    std::optional<Pivot> _pivot;
};

}  // namespace tools
