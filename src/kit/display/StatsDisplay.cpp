/*
 * Builds two rows of seven-segment digits out of small quads and shows numbers by switching the
 * quads' visibility. create() builds the parts, and update() must come after that, since it
 * reaches the segments by index. Draw calls are refreshed when they change, the frame rate once at
 * least half a second has been gathered.
 */
#include "kit/display/StatsDisplay.h"

#include <algorithm>
#include <cmath>

#include "kit/display/Quad.h"

namespace kit {

namespace {
// Segments a..g of a 4 x 7 digit: x, y, width, height.
constexpr double SEG[7][4] = {{0, 0, 4, 1}, {3, 0, 1, 4}, {3, 3, 1, 4}, {0, 6, 4, 1},
                              {0, 3, 1, 4}, {0, 0, 1, 4}, {0, 3, 4, 1}};
constexpr unsigned char DIGIT_SEGMENTS[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
}  // namespace

StatsDisplay::StatsDisplay() { setTouchable(false); }

std::shared_ptr<StatsDisplay> StatsDisplay::create() {
    auto s = std::make_shared<StatsDisplay>();
    s->build();
    return s;
}

void StatsDisplay::build() {
    auto box = Quad::create(31, 21, 0x000000);
    box->setAlpha(0.6);
    addChild(box);
    const std::uint32_t marks[2] = {0x40ff40, 0xffd040};
    for (int row = 0; row < 2; ++row) {
        auto mark = Quad::create(2, 7, marks[row]);
        mark->setPosition(2, 2 + row * 10);
        addChild(mark);
        for (int d = 0; d < DIGITS; ++d) {
            std::array<std::shared_ptr<Quad>, 7> digit;
            for (int s = 0; s < 7; ++s) {
                digit[s] = Quad::create(SEG[s][2], SEG[s][3], 0xffffff);
                digit[s]->setPosition(6 + d * 6 + SEG[s][0], 2 + row * 10 + SEG[s][1]);
                addChild(digit[s]);
            }
            _segments.push_back(digit);
        }
    }
    showNumber(0, 0);
    showNumber(1, 0);
}

void StatsDisplay::showNumber(int row, int value) {
    value = std::clamp(value, 0, 9999);
    // Fills from the right: 60 sets digit 3 to 0 and digit 2 to 6, then value is 0 and the two
    // left digits go blank. For 0 itself the last digit still shows.
    for (int d = DIGITS - 1; d >= 0; --d) {
        auto& digit = _segments[static_cast<size_t>(row * DIGITS + d)];
        bool blank = value == 0 && d < DIGITS - 1;  // no leading zeros
        unsigned char bits = blank ? 0 : DIGIT_SEGMENTS[value % 10];
        for (int s = 0; s < 7; ++s) digit[s]->setVisible(bits & (1 << s));
        value /= 10;
    }
}

void StatsDisplay::update(double seconds, int drawCalls) {
    _time += seconds;
    ++_frames;
    // build() already shows 0, which matches the initial _shownDraws.
    if (drawCalls != _shownDraws) {
        _shownDraws = drawCalls;
        showNumber(1, drawCalls);
    }
    if (_time >= 0.5) {  // the rate over the last half second or so
        // Divides by the time really gathered, not by 0.5: 33 frames in 0.55 s give 60.
        _shownFps = static_cast<int>(std::lround(_frames / _time));
        showNumber(0, _shownFps);
        _time = 0;
        _frames = 0;
    }
}

}  // namespace kit
