#pragma once
// A tappable picture with an optional label: shrinks while pressed, fades while disabled, and sends "triggered"
// (bubbling) when a touch that began on it ends on it.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Image;
class Sprite;
class TextField;
class Texture;
class TouchEvent;

class Button : public DisplayObjectContainer {
public:
    // How far (local units) a finger may slide off the button and still count as on it.
    static constexpr double TOUCH_MARGIN = 8;

    explicit Button(std::shared_ptr<Texture> upTexture, const std::string& text = "",
                    std::shared_ptr<Texture> downTexture = nullptr);
    static std::shared_ptr<Button> create(std::shared_ptr<Texture> upTexture, const std::string& text = "",
                                          std::shared_ptr<Texture> downTexture = nullptr) {
        return std::make_shared<Button>(std::move(upTexture), text, std::move(downTexture));
    }

    bool enabled() const { return _enabled; }
    void setEnabled(bool on);
    double scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(double s);
    double alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(double a);
    bool isPressed() const { return _pressed; }

    const std::string& text() const;
    void setText(const std::string& text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(const std::string& name);
    double fontSize() const { return _fontSize; }  // <= 0: the font's own size
    void setFontSize(double size);
    std::uint32_t fontColor() const { return _fontColor; }
    void setFontColor(std::uint32_t rgb);

    const std::shared_ptr<Texture>& upTexture() const { return _upTexture; }
    void setUpTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& downTexture() const { return _downTexture; }
    void setDownTexture(std::shared_ptr<Texture> texture);

    void dispose() override;

private:
    void onTouch(TouchEvent& event);
    void setPressed(bool pressed);
    void refresh();
    TextField& label();
    bool within(const Point& local) const;
    double buttonWidth() const;
    double buttonHeight() const;

    std::shared_ptr<Texture> _upTexture;
    std::shared_ptr<Texture> _downTexture;
    std::shared_ptr<Sprite> _contents;
    std::shared_ptr<Image> _background;
    std::shared_ptr<TextField> _label;
    std::string _fontName;
    double _fontSize = 0;
    std::uint32_t _fontColor = 0x000000;
    double _scaleWhenDown = 0.9;
    double _alphaWhenDisabled = 0.5;
    bool _enabled = true;
    bool _pressed = false;
    int _touchId = -1;  // the touch that pressed it
};

}  // namespace kit
