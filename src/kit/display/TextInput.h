#pragma once
// A one-line text input: a background box with the text in a bitmap font. A tap gives it the focus and starts
// the system's text input (SDL text events through the runtime's event hook); typing adds, backspace removes,
// a tap elsewhere, return or escape ends it. Sends "change" when the text changes and "enter" on return.
#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class MaskedContainer;
class Quad;
class TextField;
class TouchEvent;

class TextInput : public DisplayObjectContainer {
public:
    static inline const std::string CHANGE = "change";
    static inline const std::string ENTER = "enter";

    TextInput(double width, double height);
    ~TextInput() override;
    static std::shared_ptr<TextInput> create(double width, double height) {
        return std::make_shared<TextInput>(width, height);
    }

    const std::string& text() const { return _text; }
    void setText(const std::string& text);  // sends no "change"
    // A registered bitmap font's name (unknown names draw in "mini").
    const std::string& fontFamily() const;
    void setFontFamily(const std::string& name);
    double fontSize() const;
    void setFontSize(double size);
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);
    std::uint32_t backgroundColor() const;
    void setBackgroundColor(std::uint32_t rgb);
    double backgroundAlpha() const;
    void setBackgroundAlpha(double alpha);
    int maxChars() const { return _maxChars; }  // 0: no limit
    void setMaxChars(int n) { _maxChars = n > 0 ? n : 0; }

    bool hasFocus() const { return _hookId != 0; }
    void setFocus();
    void clearFocus();
    // One SDL event while focused (the runtime's hook calls it); true when it was used.
    bool handleEvent(const SDL_Event& event);

    // The field that shows the text (to style it further).
    const std::shared_ptr<TextField>& textField() const { return _field; }

    void dispose() override;

private:
    void onTouch(TouchEvent& event);
    void onStageTouch(TouchEvent& event);
    void changed(bool notify);
    std::shared_ptr<Quad> _background;
    std::shared_ptr<MaskedContainer> _line;
    std::shared_ptr<TextField> _field;
    std::shared_ptr<Quad> _caret;
    std::string _text;
    std::string _composition;  // what the input method is composing
    int _maxChars = 0;
    double _visibleWidth = 0;
    std::uint64_t _hookId = 0;
    std::weak_ptr<EventDispatcher> _listeningStage;
};

}  // namespace kit
