#pragma once
// Shows a cross-promotion picture over everything: a dimmed stage, the picture centred (shrunk to fit) and a
// round close button with a cross, at the picture's top-right corner, whose tap closes the overlay and runs
// the caller's onClose.
#include <functional>
#include <memory>
#include <string>

#include "kit/services/ICrossPromoPresenter.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

class Button;
class DisplayObjectContainer;
class Image;
class Sprite;
class Stage;
class Texture;

class CrossPromoOverlay : public ICrossPromoPresenter {
public:
    static constexpr double DIM_ALPHA = 0.7;

    // The overlay goes on top of host, covering width x height of it.
    CrossPromoOverlay(std::weak_ptr<DisplayObjectContainer> host, TextureFactory factory, double width, double height);
    // Over the whole stage, at the stage's size when it shows (the stage is sized after start-up).
    CrossPromoOverlay(const std::shared_ptr<Stage>& stage, TextureFactory factory);
    ~CrossPromoOverlay() override;
    CrossPromoOverlay(const CrossPromoOverlay&) = delete;
    CrossPromoOverlay& operator=(const CrossPromoOverlay&) = delete;

    bool show(const std::string& picturePath, std::function<void()> onClose) override;
    void hide() override;

    bool isShowing() const { return _layer != nullptr; }
    // The close control while showing (for the headless driver and tests), else nullptr.
    std::shared_ptr<Button> closeButton() const { return _close; }

private:
    void close();
    std::weak_ptr<DisplayObjectContainer> _host;
    TextureFactory _factory;
    std::weak_ptr<Stage> _stage;  // when it covers the whole stage
    double _width, _height;
    std::shared_ptr<Sprite> _layer;
    std::shared_ptr<Button> _close;
    std::shared_ptr<Texture> _picture;
    std::shared_ptr<Texture> _closeTexture;
    std::function<void()> _onClose;
};

}  // namespace kit
