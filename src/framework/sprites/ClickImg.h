#pragma once
// A description's picture: silent until touch is switched on, then it sends "onPress" and "onRelease"
// (both bubbling); when draggable it comes to the front and follows the finger.
#include <memory>

#include "framework/sprites/IImage.h"
#include "kit/display/Image.h"

namespace framework {

class ClickImg : public kit::Image, public IImage {
public:
    explicit ClickImg(std::shared_ptr<kit::Texture> texture);
    static std::shared_ptr<ClickImg> create(std::shared_ptr<kit::Texture> texture) {
        return std::make_shared<ClickImg>(std::move(texture));
    }
    // true: touchable and listening; false: stops reacting, touchability stays as it was.
    void enableTouch(bool enable) override;
    bool draggable = false;

private:
    void onTouch(kit::Event& event);
};

}  // namespace framework
