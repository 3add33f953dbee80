#pragma once
// A cross-promotion presenter that draws nothing: the overlay is "up" until close() plays the player's tap.
#include <functional>
#include <string>

#include "kit/services/ICrossPromoPresenter.h"

namespace kit {

class HeadlessCrossPromoPresenter : public ICrossPromoPresenter {
public:
    bool show(const std::string& picturePath, std::function<void()> onClose) override;
    void hide() override;

    // As if the player pressed the close control; nothing when no overlay is up.
    void close();
    bool isShowing() const { return _showing; }
    const std::string& picturePath() const { return _picture; }
    int shows() const { return _shows; }
    // The next show() fails (once).
    void failNextShow() { _failNext = true; }

private:
    std::function<void()> _onClose;
    std::string _picture;
    int _shows = 0;
    bool _showing = false;
    bool _failNext = false;
};

}  // namespace kit
