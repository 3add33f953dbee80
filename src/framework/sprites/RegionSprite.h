#pragma once
// A description's touch region: a rectangle, invisible by default but still taking touches, that sends
// "onPress" when a touch begins and "triggered" when it ends. Without an item it is a plain red block.
#include <cstdint>
#include <memory>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Rectangle.h"

namespace framework {

class RegionData;

class RegionSprite : public kit::Sprite {
public:
    explicit RegionSprite(std::shared_ptr<RegionData> data = nullptr);
    static std::shared_ptr<RegionSprite> create(std::shared_ptr<RegionData> data = nullptr) {
        return std::make_shared<RegionSprite>(std::move(data));
    }

    const kit::Rectangle& rect() const { return _rect; }
    void updateRect();  // the rectangle takes the sprite's position and the quad's size
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setQuadAlpha(double a);
    void setQuadW(double w);
    void setQuadH(double h);
    void setQuadColour(std::uint32_t rgb);
    void touchEnabled(bool enable) { enable ? makeTouchListener() : removeTouchListener(); }
    void makeTouchListener();
    void removeTouchListener();
    void dispose() override;

    const std::shared_ptr<RegionData>& regionData() const { return _regionData; }
    const std::shared_ptr<kit::Quad>& quad() const { return _quad; }
    bool draggable = false;

private:
    void onTouch(kit::Event& event);
    std::shared_ptr<RegionData> _regionData;
    std::shared_ptr<kit::Quad> _quad;
    kit::Rectangle _rect;
    bool _listening = false;
};

}  // namespace framework
