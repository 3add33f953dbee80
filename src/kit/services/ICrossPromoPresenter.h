#pragma once
// What puts a cross-promotion overlay on screen: a picture with a close control. The display layer
// implements it; HeadlessCrossPromoPresenter stands in where nothing is drawn.
#include <functional>
#include <string>

namespace kit {

class ICrossPromoPresenter {
public:
    virtual ~ICrossPromoPresenter() = default;
    // Shows the picture (a file path) above everything; onClose runs once, when the player closes it.
    // False when the overlay cannot be shown (onClose is then never run).
    virtual bool show(const std::string& picturePath, std::function<void()> onClose) = 0;
    // Takes the overlay away without running onClose.
    virtual void hide() = 0;
};

}  // namespace kit
