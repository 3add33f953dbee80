/*
 * Turns the frames of a vector clip into one atlas image with an XML entry for each frame that
 * found a place. makeSpriteSheet drives the steps: capture renders the frames, layout marks
 * duplicates, packs and copies the pixels and writes the XML, and the factory makes the texture.
 * The frame vector is the shared state, and layout changes it in place. A frame's index doubles as
 * its id in the packer, so the order of the vector must not change between capture and layout.
 */
#include "framework/spritesheet/SpritesheetMaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit/runtime/Log.h"
#include "kit/services/RectPacker.h"
#include "kit/xml/XmlDocument.h"

namespace framework {

// Doubles from 1 until n is reached, stopping at 2^30 so the shift cannot overflow: 100 gives 128,
// and 128 stays 128.
int SpritesheetMaker::getNextPowerOfTwo(double n) {
    if (n <= 1) return 1;
    int p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}

std::vector<FrameData> SpritesheetMaker::capture(const kit::VectorClip& clip, const std::string& prefix,
                                                 double scale) {
    std::vector<FrameData> frames;
    for (int i = 0; i < clip.frameCount(); ++i) {
        FrameData f(i, prefix);
        kit::ClipFrame cf = clip.renderFrame(i, scale);
        f.bmp = kit::Bitmap(cf.bitmap.width, cf.bitmap.height);
        // The pixels go over as one block, so both bitmaps must use the same row layout; a frame
        // without pixels skips the copy.
        if (!cf.bitmap.empty())
            std::memcpy(f.bmp.data(), cf.bitmap.pixels.data(), cf.bitmap.pixels.size());
        f.bounds = kit::Rectangle{static_cast<double>(cf.x), static_cast<double>(cf.y),
                                  static_cast<double>(cf.bitmap.width), static_cast<double>(cf.bitmap.height)};
        frames.push_back(std::move(f));
    }
    return frames;
}

namespace {
// Sizes are compared first so that memcmp reads the same number of bytes from both buffers. Only
// an exact match of the pixels counts.
bool sameBitmap(const kit::Bitmap& a, const kit::Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.pitch()) * a.height()) == 0;
}
}  // namespace

SpritesheetMaker::Sheet SpritesheetMaker::layout(std::vector<FrameData>& frames) {
    Sheet sheet;
    // Starting from 0 keeps the clip's origin inside the common box: frames spanning x 10 to 30
    // give a frame width of 30, not 20.
    double left = 0, top = 0, right = 0, bottom = 0;
    for (auto& f : frames) {
        left = std::min(left, f.bounds.x);
        top = std::min(top, f.bounds.y);
        right = std::max(right, f.bounds.x + f.bounds.width);
        bottom = std::max(bottom, f.bounds.y + f.bounds.height);
        f.w = static_cast<int>(std::ceil(f.bounds.width));
        f.h = static_cast<int>(std::ceil(f.bounds.height));
    }
    const int frameWidth = static_cast<int>(std::ceil(right - left));
    const int frameHeight = static_cast<int>(std::ceil(bottom - top));

    double paddedArea = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames already marked are skipped as sources, so a mark set here points at the first
        // frame with that picture and not at another duplicate.
        if (frames[i].duplicates >= 0) continue;
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            if (frames[j].duplicates < 0 && sameBitmap(frames[i].bmp, frames[j].bmp))
                frames[j].duplicates = static_cast<int>(i);
        paddedArea += (frames[i].bmp.width() + PAD) * static_cast<double>(frames[i].bmp.height() + PAD);
    }

    // Start at S x S/2; each attempt doubles the height, then the width, alternately, up to MAX_SIZE a side.
    const int s = std::min(getNextPowerOfTwo(std::floor(std::sqrt(paddedArea))), MAX_SIZE);
    // With a padded area of 10000, s is 128 and the attempts run 128 x 128, 256 x 128, 256 x 256
    // and so on. The lower bound of 1 matters when s is 1, because a height of 0 would stay 0
    // however often it doubled.
    int binW = s, binH = std::max(1, s / 2);
    bool growHeight = true;
    kit::RectPacker packer;
    for (;;) {
        if (growHeight) binH = std::min(binH * 2, MAX_SIZE);
        else binW = std::min(binW * 2, MAX_SIZE);
        growHeight = !growHeight;
        packer.reset(binW, binH);
        int wanted = 0;
        for (const auto& f : frames) {
            if (f.duplicates >= 0) continue;
            // The padding is added to the right and bottom of the requested size only, so the
            // picture sits at the top left of its slot. The id is used below as a position in
            // frames, so each frame's index must equal its place in the vector.
            packer.insert(f.bmp.width() + PAD, f.bmp.height() + PAD, f.index());
            ++wanted;
        }
        const int placed = packer.pack();
        if (placed == wanted) {
            sheet.complete = true;
            break;
        }
        // Both sides are at the limit, so another attempt would repeat this one. The frames placed
        // so far are kept and complete stays false.
        if (binW >= MAX_SIZE && binH >= MAX_SIZE) {
            kit::trace("SpritesheetMaker > frames do not fit in ", MAX_SIZE, " x ", MAX_SIZE, "; ",
                       wanted - placed, " left out");
            break;
        }
    }
    sheet.binWidth = binW;
    sheet.binHeight = binH;
    sheet.image = kit::Bitmap(binW, binH);
    std::vector<bool> placedFrame(frames.size(), false);
    for (const auto& r : packer.packed()) {
        auto& f = frames[static_cast<std::size_t>(r.id)];
        f.x = r.x;
        f.y = r.y;
        placedFrame[static_cast<std::size_t>(r.id)] = true;
        // Rows are copied one by one because the sheet's pitch can differ from the frame's; x is
        // multiplied by 4 to turn pixels into bytes.
        for (int yy = 0; yy < f.bmp.height(); ++yy)
            std::memcpy(sheet.image.data() + static_cast<std::size_t>(f.y + yy) * sheet.image.pitch() + f.x * 4,
                        f.bmp.data() + static_cast<std::size_t>(yy) * f.bmp.pitch(),
                        static_cast<std::size_t>(f.bmp.pitch()));
    }

    const bool originInside = left >= 0 && top >= 0;
    kit::XmlDocument doc;
    doc.parse("<TextureAtlas imagePath=\"atlas.png\"/>");
    auto root = doc.root();
    for (auto& f : frames) {
        // A duplicate gets its own entry over the original's pixels, while its offsets still come
        // from its own bounds. It also takes over whether the original was placed.
        if (f.duplicates >= 0) {
            const auto& orig = frames[static_cast<std::size_t>(f.duplicates)];
            f.x = orig.x;
            f.y = orig.y;
            placedFrame[static_cast<std::size_t>(f.index())] = placedFrame[static_cast<std::size_t>(f.duplicates)];
        }
        if (!placedFrame[static_cast<std::size_t>(f.index())]) continue;  // left out: no texture for it
        auto st = root.appendElement("SubTexture");
        st.setAttribute("name", f.name());
        st.setAttribute("x", f.x);
        st.setAttribute("y", f.y);
        st.setAttribute("width", f.w);
        st.setAttribute("height", f.h);
        double fx = originInside ? -std::floor(f.bounds.x) : std::ceil(-left) - std::floor(f.bounds.x);
        double fy = originInside ? -std::ceil(f.bounds.y) : std::floor(-f.bounds.y);
        // Adding 0.0 turns the negative zero that comes from negating 0 into a plain 0 before it
        // is written as text.
        st.setAttribute("frameX", fx + 0.0);
        st.setAttribute("frameY", fy + 0.0);
        st.setAttribute("frameWidth", frameWidth);
        st.setAttribute("frameHeight", frameHeight);
    }
    sheet.xml = doc.toString();
    return sheet;
}

std::shared_ptr<kit::TextureAtlas> SpritesheetMaker::makeSpriteSheet(const kit::VectorClip& clip,
                                                                      const kit::TextureFactory& factory,
                                                                      const std::string& prefix, double scale) {
    auto frames = capture(clip, prefix, scale);
    Sheet sheet = layout(frames);
    auto texture = factory.fromBitmap(sheet.image, scale);
    for (auto& f : frames) f.dispose();
    return kit::TextureAtlas::create(texture, sheet.xml, prefix);
}

}  // namespace framework
