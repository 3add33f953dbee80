#pragma once
// A one-line text input of a description: a text field with a background.
#include <cstdint>

#include "framework/screendata/TxtData.h"

namespace framework {

class TxtInputData : public TxtData {
public:
    explicit TxtInputData(const ItemNode& node);
    std::uint32_t bgColor() const { return _bgColor; }
    double bgAlpha() const { return _bgAlpha; }

    static inline const std::string INPUT_FONT = "Arial";  // the system font the text editor takes

private:
    std::uint32_t _bgColor = 0xFFFFFF;
    double _bgAlpha = 0.3;
};

}  // namespace framework
