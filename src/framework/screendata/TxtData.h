#pragma once
// A text field of a description, in a bitmap font; it lies above every layer.
#include <cstdint>
#include <string>

#include "framework/screendata/AlignableData.h"

namespace framework {

class TxtData : public AlignableData {
public:
    explicit TxtData(const ItemNode& node);
    const std::string& txt() const { return _txt; }
    const std::string& font() const { return _font; }  // a description font id or the built-in "mini"
    std::uint32_t color() const { return _color; }
    double pt() const { return _pt; }
    const std::string& vAlign() const { return _vAlign; }  // "top", "center" or "bottom"
    const std::string& hAlign() const { return _hAlign; }  // "left", "center" or "right"

    static inline const std::string DEFAULT_FONT = "mini";

protected:
    std::string _txt, _font = DEFAULT_FONT;
    std::uint32_t _color = 0;
    double _pt = 12;
    std::string _vAlign = "top", _hAlign = "left";
};

}  // namespace framework
