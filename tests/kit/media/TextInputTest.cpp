/*
 * Drives a text input the way a user would, with taps sent to the touch processor and hand-made
 * SDL events passed to the runtime, then compares the committed text, the shown text and the
 * focus. A tap inside the input has to come first, since typed events change nothing without
 * focus. The fixture holds the input itself and counts its change events, so tests can still
 * inspect it after it has left the stage.
 */
#include <cstring>

#include "kit/display/TextField.h"
#include "kit/display/TextInput.h"
#include "kit/input/TouchProcessor.h"
#include "kit/render/HeadlessFixture.h"

using namespace kit;

namespace {
// Copying one byte less than the buffer holds makes strncpy fill the rest of that range with
// zeros, so the short strings used here arrive terminated.
SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}
SDL_Event composing(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
    return e;
}
SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

class TextInputTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so the null
        // runtime has to be caught here before the stage is used.
        if (!runtime) return;
        input = TextInput::create(60, 14);
        input->setPosition(10, 10);
        runtime->stage()->addChild(input);
        input->addEventListener(TextInput::CHANGE, [this](Event&) { ++changes; });
    }
    // Begins and ends one touch at the same stage point. The input covers 10 to 70 across and 10
    // to 24 down, so (20, 15) hits it and (90, 60) misses.
    void tap(double x, double y) {
        runtime->touchProcessor().beginTouch(1, x, y);
        runtime->touchProcessor().endTouch(1, x, y);
    }
    std::shared_ptr<TextInput> input;
    int changes = 0;
};
}  // namespace

TEST_F(TextInputTest, TapFocusesThenTypingAndBackspaceEditTheText) {
    runtime->handleEvent(typed("x"));
    EXPECT_EQ(input->text(), "");  // no focus yet
    tap(20, 15);
    ASSERT_TRUE(input->hasFocus());
    EXPECT_TRUE(SDL_IsTextInputActive());
    struct Case {
        SDL_Event event;
        const char* text;
    } cases[] = {
        {typed("Ab"), "Ab"},
        {typed("\xC3\xA9"), "Ab\xC3\xA9"},  // é
        {key(SDLK_BACKSPACE), "Ab"},        // a whole code point goes
        {key(SDLK_BACKSPACE), "A"},
        {key(SDLK_BACKSPACE), ""},
        {key(SDLK_BACKSPACE), ""},
        {typed("hi"), "hi"},
    };
    for (const Case& c : cases) {
        runtime->handleEvent(c.event);
        EXPECT_EQ(input->text(), c.text);
    }
    // Seven events follow the focus, but the backspace on empty text changes nothing and sends no
    // event; the "x" typed before the focus does not count either.
    EXPECT_EQ(changes, 6);
}

TEST_F(TextInputTest, CompositionShowsButIsNotTextUntilCommitted) {
    tap(20, 15);
    runtime->handleEvent(composing("ka"));
    EXPECT_EQ(input->text(), "");
    auto field = input->textField();
    EXPECT_EQ(field->text(), "ka");
    // The committed text replaces the composition instead of joining it: the field shows "K", not
    // "kaK".
    runtime->handleEvent(typed("K"));
    EXPECT_EQ(input->text(), "K");
    EXPECT_EQ(field->text(), "K");
}

TEST_F(TextInputTest, TapElsewhereReturnOrDisposeEndTheFocus) {
    tap(20, 15);
    ASSERT_TRUE(input->hasFocus());
    tap(90, 60);
    EXPECT_FALSE(input->hasFocus());
    EXPECT_FALSE(SDL_IsTextInputActive());
    runtime->handleEvent(typed("lost"));
    EXPECT_EQ(input->text(), "");

    int enters = 0;
    input->addEventListener(TextInput::ENTER, [&](Event& e) {
        ++enters;
        // The event carries the entered text as its data.
        EXPECT_EQ(e.dataAs<std::string>(), "ok");
    });
    tap(20, 15);
    runtime->handleEvent(typed("ok"));
    runtime->handleEvent(key(SDLK_RETURN));
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(input->hasFocus());

    tap(20, 15);
    input->removeFromParent(true);
    runtime->handleEvent(typed("after"));  // the hook is gone with it
    EXPECT_EQ(input->text(), "ok");
}

TEST_F(TextInputTest, MaxCharsAndSettings) {
    input->setMaxChars(3);
    input->setBackgroundColor(0x223344);
    input->setBackgroundAlpha(0.5);
    input->setFontSize(16);
    EXPECT_EQ(input->backgroundColor(), 0x223344u);
    EXPECT_DOUBLE_EQ(input->backgroundAlpha(), 0.5);
    tap(20, 15);
    runtime->handleEvent(typed("ab"));
    // Two of the three places are taken, so only "c" gets in and the rest of this event is
    // dropped.
    runtime->handleEvent(typed("c\xC3\xA9z"));
    EXPECT_EQ(input->text(), "abc");
    input->setText("set");
    EXPECT_EQ(input->text(), "set");
}

TEST_F(TextInputTest, ALongLineKeepsItsEndInView) {
    input->setText("short");
    EXPECT_DOUBLE_EQ(input->textField()->x(), 0);
    input->setText("a line far longer than the box it is typed into");
    Rectangle end = input->textField()->textBounds();
    // The bounds are in the field's own coordinates; adding its x, negative once the text is
    // shifted left, gives the end as seen in the input.
    double shownEnd = input->textField()->x() + end.right();
    EXPECT_LT(input->textField()->x(), 0);
    EXPECT_LE(shownEnd, 60 - 2 * 3);
    // The end must lie above 46 and at most at 54, so the text is neither cut off at its end nor
    // shifted further than needed.
    EXPECT_GT(shownEnd, 60 - 2 * 3 - 8);
    EXPECT_EQ(input->textField()->layout().lines, 1);
}
