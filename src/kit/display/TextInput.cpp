/*
 * Keeps typed text in two parts, the committed text and the input method's composition, and shows
 * them joined on one line with the caret at the end. SDL events reach handleEvent through the hook
 * that setFocus installs; edits there end in changed(), which lays the line out again and may send
 * "change". A non-zero hook id is the focus state itself. Whatever setFocus starts (hook, stage
 * listener, SDL text input, caret) clearFocus ends, so the two must be changed together.
 */
#include "kit/display/TextInput.h"

#include <algorithm>

#include "kit/display/BitmapFont.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/display/TextField.h"
#include "kit/input/TouchEvent.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace kit {

namespace {
// Inset of the text from the left and right edges, and of the caret from the top and bottom.
constexpr double PADDING = 3;
// Width of the text field, far beyond the visible window, because a TextField wraps at spaces to
// fit its width and this input has to stay on one line.
constexpr double LINE_LENGTH = 100000;

// Removes the last UTF-8 character whole. For "é" (bytes C3 A9) the loop drops the continuation
// byte A9 and the last line drops the lead byte C3; an empty string is left alone.
void popCodePoint(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

// The field and the caret both sit inside the masked line, so text shifted left for scrolling is
// cut at the box's padding instead of drawn outside it.
TextInput::TextInput(double width, double height) {
    _background = Quad::create(width, height, 0xffffff);
    addChild(_background);
    // One line as long as it gets, seen through a window the width of the box.
    _visibleWidth = std::max(0.0, width - 2 * PADDING);
    _line = MaskedContainer::create();
    _line->setMask(Quad::create(_visibleWidth, height));
    _line->setX(PADDING);
    addChild(_line);
    _field = TextField::create(LINE_LENGTH, height, "", BitmapFont::MINI, 0, 0x000000);
    _field->setHAlign("left");
    _field->setVAlign("center");
    _line->addChild(_field);
    _caret = Quad::create(1, std::max(1.0, height - 2 * PADDING), 0x000000);
    _caret->setY(PADDING);
    _caret->setVisible(false);
    _caret->setTouchable(false);
    _line->addChild(_caret);
    setTouchGroup(true);
    addEventListener(Event::TOUCH, this, "textInput", [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

const std::string& TextInput::fontFamily() const { return _field->fontName(); }
// Another font moves the end of the text, so the line is laid out again, without a "change" event
// as the text is the same.
void TextInput::setFontFamily(const std::string& name) { _field->setFontName(name); changed(false); }
double TextInput::fontSize() const { return _field->fontSize(); }
void TextInput::setFontSize(double size) { _field->setFontSize(size); changed(false); }
std::uint32_t TextInput::textColor() const { return _field->color(); }
// The caret takes the text's colour. Nothing is laid out again, since a colour moves no glyph.
void TextInput::setTextColor(std::uint32_t rgb) {
    _field->setColor(rgb);
    _caret->setColor(rgb);
}
std::uint32_t TextInput::backgroundColor() const { return _background->color(); }
void TextInput::setBackgroundColor(std::uint32_t rgb) { _background->setColor(rgb); }
double TextInput::backgroundAlpha() const { return _background->alpha(); }
void TextInput::setBackgroundAlpha(double alpha) { _background->setAlpha(alpha); }

// Takes the text as given: maxChars limits only what is typed.
void TextInput::setText(const std::string& text) {
    _text = text;
    changed(false);
}

// Shows the committed text plus the composition, but sends listeners only the committed text. The
// event goes out last, so a listener that calls setText finds the layout finished.
void TextInput::changed(bool notify) {
    _field->setText(_text + _composition);
    Rectangle b = _field->textBounds();
    // The caret stands one unit right of the last glyph, or at 0 when no glyph is placed.
    double end = b.width > 0 ? b.right() + 1 : 0;
    // The end of the text (where typing goes) stays in view.
    double shift = std::min(0.0, _visibleWidth - end - 2);
    // With a visible width of 94 and an end at 121, shift is 94 - 121 - 2 = -29 and the caret
    // lands at 92, still inside the mask. Text that fits gives 0 and stays at the left.
    _field->setX(shift);
    _caret->setX(shift + end);
    if (notify) dispatchEventWith(CHANGE, false, _text);
}

// Focus comes when the touch is released, not when it is pressed.
void TextInput::onTouch(TouchEvent& event) {
    if (event.getTouch(this, TouchPhase::ENDED) && !hasFocus()) setFocus();
}

// Ends the focus when a touch begins outside this input. A press on a child counts as inside, one
// whose target is gone as outside; only the first touch in the "began" phase is judged.
void TextInput::onStageTouch(TouchEvent& event) {
    for (const auto& t : event.touches()) {
        if (t->phase() != TouchPhase::BEGAN) continue;
        auto target = t->target();
        if (!target || !contains(target.get())) clearFocus();
        return;
    }
}

// Without a runtime no events could arrive, so the input stays unfocused and only logs.
void TextInput::setFocus() {
    if (hasFocus()) return;
    Runtime* runtime = Runtime::current();
    if (!runtime) {
        trace("TextInput > no runtime: text input cannot start");
        return;
    }
    // The hook goes in clearFocus, which dispose and the destructor call.
    _hookId = runtime->addEventHook([this](const SDL_Event& e) { return handleEvent(e); });
    if (Stage* s = stage()) {
        // The stage is remembered weakly so that clearFocus takes the listener off this same
        // stage, even if the input has left it by then, without keeping the stage alive.
        _listeningStage = s->weak_from_this();
        s->addEventListener(Event::TOUCH, this, "textInputBlur",
                            [this](Event& e) { onStageTouch(static_cast<TouchEvent&>(e)); });
    }
    // Tells SDL where the text is edited, in pixels. Corners at (10, 20) and (110, 50) with a
    // scale factor of 2 give the rectangle 20, 40, 200, 60.
    Point topLeft = localToGlobal({0, 0});
    Point bottomRight = localToGlobal({_background->quadWidth(), _background->quadHeight()});
    double k = runtime->contentScaleFactor();
    SDL_Rect area{static_cast<int>(topLeft.x * k), static_cast<int>(topLeft.y * k),
                  static_cast<int>((bottomRight.x - topLeft.x) * k), static_cast<int>((bottomRight.y - topLeft.y) * k)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
    _caret->setVisible(true);
}

// Returns at once when unfocused, so dispose followed by the destructor undoes things only once.
void TextInput::clearFocus() {
    if (!hasFocus()) return;
    if (Runtime* runtime = Runtime::current()) runtime->removeEventHook(_hookId);
    _hookId = 0;
    if (auto s = _listeningStage.lock()) s->removeEventListener(Event::TOUCH, this, "textInputBlur");
    _listeningStage.reset();
    SDL_StopTextInput();
    _caret->setVisible(false);
    // An unfinished composition is thrown away, not committed, so listeners hear of no change.
    if (!_composition.empty()) {
        _composition.clear();
        changed(false);
    }
}

bool TextInput::handleEvent(const SDL_Event& e) {
    if (!hasFocus() || isDisposed()) return false;
    switch (e.type) {
        case SDL_TEXTINPUT: {
            std::string typed = e.text.text;
            // Committed text takes the place of the composition that led to it; keeping both would
            // show it twice.
            _composition.clear();
            // The limit counts code points, not bytes. With a limit of 5 and "abc" present, typing
            // "défg" keeps "dé" and drops the rest.
            if (_maxChars > 0) {
                std::string kept;
                size_t have = decodeUtf8(_text).size();
                // Keep whole code points up to the limit.
                size_t i = 0;
                while (i < typed.size() && have < static_cast<size_t>(_maxChars)) {
                    size_t len = 1;
                    while (i + len < typed.size() && (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) ++len;
                    kept += typed.substr(i, len);
                    i += len;
                    ++have;
                }
                typed = kept;
            }
            _text += typed;
            // Laid out even if the limit left nothing, since the composition has gone, but
            // "change" is sent only for text really added.
            changed(!typed.empty());
            return true;
        }
        case SDL_TEXTEDITING:
            _composition = e.edit.text;
            changed(false);
            return true;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    if (!_composition.empty()) return true;  // the input method edits its own text
                    if (!_text.empty()) {
                        popCodePoint(_text);
                        changed(true);
                    }
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: {
                    // Holds a reference until the return, as an "enter" listener may drop the last
                    // one elsewhere. The focus is cleared first, so a listener may call setFocus
                    // again and keep it.
                    auto keep = weak_from_this().lock();
                    clearFocus();
                    dispatchEventWith(ENTER, false, _text);
                    return true;
                }
                case SDLK_ESCAPE: clearFocus(); return true;
                default: return false;
            }
        default: return false;
    }
}

TextInput::~TextInput() { clearFocus(); }

// The focus goes first because clearFocus still works on the caret and the field.
void TextInput::dispose() {
    if (isDisposed()) return;
    clearFocus();
    removeListenersOf(this);
    DisplayObjectContainer::dispose();
}

}  // namespace kit
