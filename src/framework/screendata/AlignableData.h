#pragma once
// The base of positioned items: position, size, pivot, scale, rotation, mirroring and the alignment to
// the stage's edges or centre, turned into stage coordinates while the description is read.
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class AlignableData : public DataItemBase {
public:
    explicit AlignableData(const ItemNode& node);

    double x() const { return _x; }  // the anchor point in stage coordinates, alignment applied
    double y() const { return _y; }
    double width() const { return _width; }  // 0: the item's own size
    double height() const { return _height; }
    const std::string& alignH() const { return _alignH; }
    const std::string& alignV() const { return _alignV; }
    double rotation() const { return _rotation; }  // radians
    double scale() const { return _scale; }
    bool flipH() const { return _flipH; }
    double pivotX() const { return _pivotX; }  // fractions of the item's size
    double pivotY() const { return _pivotY; }

    // For the layout tool: store the value as given, recompute nothing.
    void setX(double v) { _x = v; }
    void setY(double v) { _y = v; }
    void setAlignH(const std::string& v) { _alignH = v; }
    void setAlignV(const std::string& v) { _alignV = v; }

protected:
    double _x = 0, _y = 0, _width = 0, _height = 0;
    std::string _alignH, _alignV;
    double _rotation = 0, _scale = 1;
    bool _flipH = false;
    double _pivotX = 0, _pivotY = 0;
};

}  // namespace framework
