#pragma once
// A button of a description: its up-state texture, label, tap handler and where it navigates.
#include <string>

#include "framework/screendata/AlignableData.h"

namespace framework {

class BtnData : public AlignableData {
public:
    explicit BtnData(const ItemNode& node);
    const std::string& btnId() const { return _itemId; }
    const std::string& gfx() const { return _gfx; }                    // up-state texture name
    const std::string& textureAtlas() const { return _textureAtlas; }  // atlas id
    const std::string& label() const { return _label; }
    const std::string& triggered() const { return _triggered; }        // handler of a tap
    const std::string& screenid() const { return _screenid; }
    const std::string& transitionid() const { return _transitionid; }  // wins over screenid
    bool enabled() const { return _enabled; }
    double pressScale() const { return _pressScale; }
    double disabledAlpha() const { return _disabledAlpha; }

private:
    BtnData(const ItemNode& node, const ItemNode::Found* at);  // at: the gathered attributes

    std::string _gfx, _textureAtlas, _label, _triggered, _screenid, _transitionid;
    bool _enabled = true;
    double _pressScale = 0.98;
    double _disabledAlpha = 0.5;
};

}  // namespace framework
