/*
 * Shows a promo picture over the stage, taps it through the runtime's touch processor and checks
 * when it closes and what it draws. The fixture writes a plain green picture to disk, because the
 * overlay loads its picture from a path, and paints the stage white so that the dimming can be
 * measured. A tap on the close button runs the callback given to show, whereas hiding or replacing
 * the overlay does not. The tests find the close button by its bounds instead of assuming a
 * position.
 */
#include <filesystem>

#include "kit/display/Button.h"
#include "kit/display/CrossPromoOverlay.h"
#include "kit/input/TouchProcessor.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Log.h"

using namespace kit;

namespace {
class CrossPromoOverlayTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The base SetUp can end without a runtime, and everything below needs one.
        if (!runtime) return;
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Bitmap(80, 60, {0, 200, 0, 255}).savePng(picture));
        runtime->stage()->setColor(0xffffff);
        overlay = std::make_unique<CrossPromoOverlay>(runtime->stage(), runtime->textures());
    }
    // Begins and ends the touch at one point given in stage coordinates, so no move comes between
    // them.
    void tapAt(const Point& p) {
        runtime->touchProcessor().beginTouch(1, p.x, p.y);
        runtime->touchProcessor().endTouch(1, p.x, p.y);
    }
    Point closeCentre() const {
        Rectangle b = overlay->closeButton()->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    std::string folder = std::string(POMKINS_BINARY_DIR) + "/cross_promo_overlay_test";
    std::string picture = folder + "/promo.png";
    std::unique_ptr<CrossPromoOverlay> overlay;
};
}  // namespace

TEST_F(CrossPromoOverlayTest, ShowsDimAndPictureAndClosesOnTheCloseButton) {
    int closes = 0;
    ASSERT_TRUE(overlay->show(picture, [&] { ++closes; }));
    ASSERT_TRUE(overlay->isShowing());
    Bitmap shot = runtime->screenshot();
    expectPixel(shot, 50, 37, {0, 200, 0, 255}, "the picture in the middle");
    // White at 255 falls to about 77, so the dim lets through roughly three tenths of the light.
    // The tolerance of 8 leaves room for rounding.
    expectPixel(shot, 5, 70, {77, 77, 77, 255}, "the dimmed stage", 8);

    tapAt({5, 70});  // the dim takes taps without closing
    EXPECT_EQ(closes, 0);
    // The centre is kept in a variable because it is tapped once more after the overlay has
    // closed, when the tap must find nothing there.
    Point c = closeCentre();
    EXPECT_GT(c.x, 50);  // at the picture's top right
    EXPECT_LT(c.y, 37);
    tapAt(c);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(runtime->stage()->numChildren(), 0);
    tapAt(c);
    EXPECT_EQ(closes, 1);
}

TEST_F(CrossPromoOverlayTest, MissingPictureFailsAndHideDoesNotRunOnClose) {
    int closes = 0;
    // The log is one shared instance, so it is emptied first; otherwise an older message could
    // satisfy the check.
    Log::inst().clear();
    EXPECT_FALSE(overlay->show(folder + "/none.png", [&] { ++closes; }));
    EXPECT_TRUE(Log::inst().contains("none.png"));
    EXPECT_EQ(runtime->stage()->numChildren(), 0);
    ASSERT_TRUE(overlay->show(picture, [&] { ++closes; }));
    overlay->hide();
    EXPECT_EQ(runtime->stage()->numChildren(), 0);
    // A second show replaces the first without closing it.
    ASSERT_TRUE(overlay->show(picture, [&] { ++closes; }));
    // The last callback adds 10 and the earlier ones add 1. A final count of exactly 10 proves
    // that neither hide nor the replaced show ran its callback; one stray call would give 11.
    ASSERT_TRUE(overlay->show(picture, [&] { closes += 10; }));
    EXPECT_EQ(runtime->stage()->numChildren(), 1);
    tapAt(closeCentre());
    EXPECT_EQ(closes, 10);
}

TEST_F(CrossPromoOverlayTest, CoversTheStageAtItsSizeWhenItShows) {
    // The stage gets its size after the overlay is made (a 1366 x 768 window is a 683 x 384 stage).
    const double w = runtime->stage()->stageWidth() + 100, h = runtime->stage()->stageHeight() + 20;
    // The overlay was made in SetUp with the old size, so it passes only if it reads the stage's
    // size when it shows.
    runtime->stage()->setStageWidth(w);
    runtime->stage()->setStageHeight(h);
    ASSERT_TRUE(overlay->show(picture, [] {}));
    auto layer = runtime->stage()->getChildAt(0);
    ASSERT_TRUE(layer);
    // Equal bounds mean both that the dim reaches the edges and that the picture and close button
    // do not stick out of the stage.
    Rectangle all = layer->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(all.width, w);
    EXPECT_DOUBLE_EQ(all.height, h);
    Rectangle close = overlay->closeButton()->getBounds(nullptr);
    EXPECT_LE(close.right(), w);
    // The picture (80 x 60, not shrunk) is centred on the stage: its close button sits over its top-right
    // corner.
    const double right = (w + 80) / 2, top = (h - 60) / 2;
    // On a stage 200 wide, for example, the picture's right edge is at (200 + 80) / 2 = 140. The
    // button has to begin before that edge and end after it, and likewise for the top.
    EXPECT_LT(close.x, right);
    EXPECT_GT(close.right(), right);
    EXPECT_LT(close.y, top);
    EXPECT_GT(close.bottom(), top);
}

TEST_F(CrossPromoOverlayTest, TheCloseControlIsARingedDiscWithACross) {
    ASSERT_TRUE(overlay->show(picture, [] {}));
    const Rectangle b = overlay->closeButton()->getBounds(nullptr);
    const Point c{b.x + b.width / 2, b.y + b.height / 2};
    Bitmap shot = runtime->screenshot();
    const Rgba ink{59, 43, 79, 255}, paper{255, 255, 255, 255};
    // Turns an offset in 1/32 of the control into a stage point, so the spots hold for whatever
    // size the control is drawn at. The half width is 16 such parts, which puts the ring's spot at
    // 14.3 just inside the edge.
    auto at = [&](double dx, double dy) { return Point{c.x + dx * b.width / 32, c.y + dy * b.height / 32}; };
    struct Spot {
        double dx, dy;  // from the centre, in 1/32 of the control
        Rgba colour;
        const char* what;
    } spots[] = {
        {0, 0, ink, "where the arms cross"},       {4, 4, ink, "along an arm"},
        {0, 9, paper, "between two arms"},          {-9, 0, paper, "between the other two"},
        {0, -14.3, ink, "the ring"},
    };
    // The cross runs diagonally: (4, 4) is on an arm, while (0, 9) and (-9, 0) fall between arms.
    // The tolerance is wide because thin lines have soft edges.
    for (const Spot& s : spots) {
        const Point p = at(s.dx, s.dy);
        expectPixel(shot, p.x, p.y, s.colour, s.what, 40);
    }
    // its box's corner is clear: what lies below shows through
    const Rgba corner = shot.pixel(static_cast<int>((b.x + 0.5) * 2), static_cast<int>((b.y + 0.5) * 2));
    // White needs all three channels above 200. The dimmed stage at about 77 and the picture's (0,
    // 200, 0) both pass, whichever of them lies below.
    EXPECT_FALSE(corner.r > 200 && corner.g > 200 && corner.b > 200) << "the corner is not painted white";
}
