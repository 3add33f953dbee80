#pragma once
// The base of positioned items: position, size, pivot, scale, rotation, mirroring and the alignment to
// the stage's edges or centre, turned into stage coordinates while the description is read.
#include <cstddef>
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

    // For records that gather the placement's attributes with their own in one walk: the slot of a name
    // the placement reads, or PLACEMENT_SLOTS for any other.
    static constexpr std::size_t PLACEMENT_SLOTS = 13;
    static std::size_t placementSlot(const char* name);
    // The same, with `other` for a name the placement does not read.
    static std::size_t placementSlotOr(const char* name, std::size_t other) {
        const std::size_t slot = placementSlot(name);
        return slot < PLACEMENT_SLOTS ? slot : other;
    }

protected:
    // From attributes already gathered: placement holds PLACEMENT_SLOTS entries in placementSlot's order.
    AlignableData(const ItemNode& node, const ItemNode::Found& id, const ItemNode::Found* placement);

    double _x = 0, _y = 0, _width = 0, _height = 0;
    std::string _alignH, _alignV;
    double _rotation = 0, _scale = 1;
    bool _flipH = false;
    double _pivotX = 0, _pivotY = 0;

private:
    void place(const ItemNode& node, const ItemNode::Found* at);
};

}  // namespace framework
