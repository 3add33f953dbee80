/*
 * Draws a set of SVG pictures at three densities and packs them onto one sheet layout, written as
 * a PNG and an XML description for each density. The layout is worked out once in stage units and
 * multiplied by the scale, so a texture keeps its place and proportions in all variants. build
 * sets the order: trim fills _placed, findDuplicates marks repeats in it, pack gives positions and
 * the sheet size, then compose and describe read the result. Renders are shared between these
 * steps through a cache of limited size in rendered. Input that cannot be packed ends in a
 * ToolError.
 */
#include "AtlasBuilder.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "OutputSet.h"
#include "ToolError.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// Pixels per stage unit, one output pair for each.
constexpr int SCALES[] = {1, 2, 4};

std::string suffixFor(int scale)
{
    switch (scale) {
    case 2: return "@2x";
    case 4: return "@4x";
    default: return "";
    }
}

std::string escapeXml(const std::string& text)
{
    std::string out;
    // Each character is handled once, so the ampersand of an inserted entity is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string formatNumber(double v)
{
    std::ostringstream s;
    s.precision(10);
    // Tiny values, negative zero among them, become plain 0, so the description does not show "-0"
    // or an exponent left by rounding.
    s << (std::fabs(v) < 1e-9 ? 0.0 : v);
    return s.str();
}

// Fully transparent pixels take the colour of a visible neighbour, so filtering at an edge does not darken it.
void bleedColours(RgbaImage& image, int passes)
{
    for (int pass = 0; pass < passes; ++pass) {
        // Reading from a copy keeps a pass from feeding on its own results; colour spreads one
        // pixel per pass, evenly in all directions.
        RgbaImage source = image;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (source.at(x, y)[3] != 0) {
                    continue;
                }
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) {
                            continue;
                        }
                        const std::uint8_t* n = source.at(nx, ny);
                        // A pixel coloured in an earlier pass counts too (it has colour but no alpha).
                        if (n[3] != 0 || (pass > 0 && (n[0] | n[1] | n[2]) != 0)) {
                            sum[0] += n[0];
                            sum[1] += n[1];
                            sum[2] += n[2];
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    std::uint8_t* p = image.at(x, y);
                    // Only the colour channels change; alpha stays 0, so the pixel remains
                    // invisible. Half of count is added to round to nearest: a sum of 5 over 2
                    // neighbours gives (5 + 1) / 2 = 3.
                    for (int c = 0; c < 3; ++c) {
                        p[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
                    }
                }
            }
        }
    }
}

}  // namespace

AtlasBuilder::AtlasBuilder(std::string atlasName, const std::vector<fs::path>& svgFiles) : _name(std::move(atlasName))
{
    // Keyed by file stem, which becomes the texture name, so two files of the same name in
    // different folders clash. The map's order also makes the output independent of the order in
    // which files are passed in.
    std::map<std::string, fs::path> byName;
    for (const fs::path& file : svgFiles) {
        auto [it, fresh] = byName.emplace(file.stem().string(), file);
        if (!fresh) {
            throw ToolError("atlas " + _name + ": two pictures are named \"" + it->first + "\": " + it->second.string()
                            + " and " + file.string());
        }
    }
    if (byName.empty()) {
        throw ToolError("atlas " + _name + ": no SVG pictures");
    }
    _pictures.reserve(byName.size());
    for (const auto& [name, file] : byName) {
        const SvgPicture& picture = _pictures.emplace_back(file);
        // Room for the padding on both sides is taken off. The test uses the whole picture, before
        // trimming, so a large picture with wide empty borders is refused too.
        const int limit = MAX_SIDE - 2 * PADDING;
        if (picture.unitWidth() > limit || picture.unitHeight() > limit) {
            throw ToolError("atlas " + _name + ": " + file.string() + " is " + std::to_string(picture.unitWidth())
                            + " x " + std::to_string(picture.unitHeight()) + ", more than the largest sheet holds ("
                            + std::to_string(limit) + " stage units a side)");
        }
    }
}

// Draws a picture at a scale or returns the kept copy. An image that does not fit the cache budget
// lives in _scratch, and the next such render overwrites it, so a caller must finish with the
// reference before calling again.
const RgbaImage& AtlasBuilder::rendered(std::size_t index, int scale) const
{
    const auto key = std::make_pair(index, scale);
    if (auto it = _renders.find(key); it != _renders.end()) {
        return it->second;
    }
    RgbaImage image = _pictures[index].render(scale);
    bleedColours(image, 2);
    // The budget counts pixel bytes. An image that would exceed it is drawn anew at each request,
    // which costs time but gives the same pixels.
    if (_renderBytes + image.pixels.size() <= RENDER_CACHE_BYTES) {
        _renderBytes += image.pixels.size();
        return _renders.emplace(key, std::move(image)).first->second;
    }
    _scratch = std::move(image);
    return _scratch;
}

void AtlasBuilder::trim()
{
    _placed.clear();
    for (std::size_t index = 0; index < _pictures.size(); ++index) {
        const SvgPicture& picture = _pictures[index];
        // The box of visible pixels in stage units, the union over every density, so all variants agree.
        int left = picture.unitWidth(), top = picture.unitHeight(), right = 0, bottom = 0;
        // The box starts inside out, with left at the full width and right at 0. If no pixel is
        // visible it stays so, which the test after the loops recognises.
        for (int scale : SCALES) {
            const RgbaImage& image = rendered(index, scale);
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    if (image.at(x, y)[3] == 0) {
                        continue;
                    }
                    // Pixels are rounded outward to whole units: at scale 4, x = 13 lies in unit
                    // 13 / 4 = 3, so the box must reach from 3 to 4. Whole units keep the edges on
                    // pixel borders at each scale.
                    left = std::min(left, x / scale);
                    top = std::min(top, y / scale);
                    right = std::max(right, x / scale + 1);
                    bottom = std::max(bottom, y / scale + 1);
                }
            }
        }
        Placed p;
        p.picture = &picture;
        if (right <= left || bottom <= top) {
            // Nothing visible: keep one transparent unit so the texture still exists.
            p.width = 1;
            p.height = 1;
        } else {
            p.left = left;
            p.top = top;
            p.width = right - left;
            p.height = bottom - top;
        }
        // One entry per picture in the same order: an index into _placed is also the index that
        // rendered expects.
        _placed.push_back(p);
    }
}

// Frames of an animation often repeat a picture: such a repeat keeps its own name but shares the pixels.
void AtlasBuilder::findDuplicates()
{
    auto samePixels = [this](std::size_t a, std::size_t b) {
        for (int scale : SCALES) {
            if (!_renders.count({a, scale}) || !_renders.count({b, scale})) {
                return false;   // not kept from trimming: not worth drawing again to compare
            }
            if (_renders.at({a, scale}).pixels != _renders.at({b, scale}).pixels) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        Placed& p = _placed[i];
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& q = _placed[j];
            // Sizes are compared before pixels because pixels is a flat run of bytes: a 2 x 8 and
            // a 4 x 4 picture could hold equal ones. Requiring q to be an original keeps
            // duplicateOf from forming chains, so pack can copy a position in one step.
            if (q.duplicateOf < 0 && q.picture->unitWidth() == p.picture->unitWidth()
                && q.picture->unitHeight() == p.picture->unitHeight() && q.left == p.left && q.top == p.top
                && q.width == p.width && q.height == p.height && samePixels(i, j)) {
                p.duplicateOf = static_cast<int>(j);
                break;
            }
        }
    }
}

void AtlasBuilder::pack()
{
    // Padding on both sides of a picture.
    const int pad = 2 * PADDING;
    long long area = 0;
    int widest = 0, tallest = 0;
    for (const Placed& p : _placed) {
        if (p.duplicateOf >= 0) {
            continue;
        }
        // With a padding of 2, for example, a 30 x 10 picture takes 34 x 14 = 476 units of area.
        area += static_cast<long long>(p.width + pad) * (p.height + pad);
        widest = std::max(widest, p.width + pad);
        tallest = std::max(tallest, p.height + pad);
    }
    // Widest first (then taller, then by name): one rectangle per call keeps that order.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < _placed.size(); ++i) {
        if (_placed[i].duplicateOf < 0) {
            order.push_back(i);
        }
    }
    // Entries start out in name order, and the stable sort keeps that order for equal sizes, so
    // the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (_placed[a].width != _placed[b].width) {
            return _placed[a].width > _placed[b].width;
        }
        return _placed[a].height > _placed[b].height;
    });

    // Candidate sheets: powers of two, smallest area first, squarer first, wider before taller.
    struct Size {
        int w, h;
    };
    std::vector<Size> sizes;
    for (int w = 1; w <= MAX_SIDE; w *= 2) {
        for (int h = 1; h <= MAX_SIDE; h *= 2) {
            // These are minimum demands: the widest and tallest picture must fit and the area must
            // suffice. A size that passes can still fail, since packing leaves gaps, so each is
            // tried in turn below.
            if (w >= widest && h >= tallest && static_cast<long long>(w) * h >= area) {
                sizes.push_back({w, h});
            }
        }
    }
    // Among sheets of 2048 units, 64 x 32 comes before 32 x 64, being wider, and both come before
    // 128 x 16, whose sides differ by 112 and not 32.
    std::stable_sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) {
        const long long aa = static_cast<long long>(a.w) * a.h, ba = static_cast<long long>(b.w) * b.h;
        if (aa != ba) {
            return aa < ba;
        }
        const int ad = std::abs(a.w - a.h), bd = std::abs(b.w - b.h);
        if (ad != bd) {
            return ad < bd;
        }
        return a.w > b.w;
    });

    for (const Size& size : sizes) {
        stbrp_context context;
        // As many nodes as the sheet is wide let the packer work at full unit resolution; with
        // fewer it may round widths up.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(size.w));
        stbrp_init_target(&context, size.w, size.h, nodes.data(), size.w);
        bool fits = true;
        for (std::size_t index : order) {
            stbrp_rect rect{};
            rect.id = static_cast<int>(index);
            rect.w = _placed[index].width + pad;
            rect.h = _placed[index].height + pad;
            // The packer sorts the rectangles within a call by height itself, which would undo the
            // order chosen above. The context carries the filled area from one call to the next.
            if (!stbrp_pack_rects(&context, &rect, 1) || !rect.was_packed) {
                fits = false;
                break;
            }
            // The position is that of the picture, inside its padding. Positions left by a size
            // that failed are overwritten by the next attempt.
            _placed[index].x = rect.x + PADDING;
            _placed[index].y = rect.y + PADDING;
        }
        if (fits) {
            _sheetWidth = size.w;
            _sheetHeight = size.h;
            // Repeats were not packed; they take the place of their original once that is final.
            for (Placed& p : _placed) {
                if (p.duplicateOf >= 0) {
                    p.x = _placed[static_cast<std::size_t>(p.duplicateOf)].x;
                    p.y = _placed[static_cast<std::size_t>(p.duplicateOf)].y;
                }
            }
            return;
        }
    }
    // Reached when no candidate was large enough or none of them could be filled.
    throw ToolError("atlas " + _name + ": the pictures do not fit on a sheet of " + std::to_string(MAX_SIDE) + " x "
                    + std::to_string(MAX_SIDE) + " stage units; split the atlas");
}

RgbaImage AtlasBuilder::compose(int scale) const
{
    RgbaImage sheet(_sheetWidth * scale, _sheetHeight * scale);
    // The border grows with the scale, so it covers exactly the padding that pack reserved and
    // does not touch a neighbour.
    const int extrude = PADDING * scale;
    for (std::size_t index = 0; index < _placed.size(); ++index) {
        const Placed& p = _placed[index];
        if (p.duplicateOf >= 0) {
            continue;
        }
        const RgbaImage& image = rendered(index, scale);
        const int sx0 = p.left * scale, sy0 = p.top * scale;
        const int sw = p.width * scale, sh = p.height * scale;
        const int dx0 = p.x * scale, dy0 = p.y * scale;
        // The trimmed box, with its edge pixels repeated over the padding around it.
        for (int y = -extrude; y < sh + extrude; ++y) {
            // Clamping repeats the edge: with sh = 8 and extrude = 4, y runs from -4 to 11 while
            // the source row stays within 0 to 7. Filtering at the edge of a texture then reads
            // its own colour and not that of the picture beside it.
            const int sy = std::clamp(y, 0, sh - 1) + sy0;
            for (int x = -extrude; x < sw + extrude; ++x) {
                const int sx = std::clamp(x, 0, sw - 1) + sx0;
                const std::uint8_t* src = image.at(sx, sy);
                std::uint8_t* dst = sheet.at(dx0 + x, dy0 + y);
                std::copy(src, src + 4, dst);
            }
        }
    }
    return sheet;
}

std::string AtlasBuilder::describe(int scale, const std::string& imageFile) const
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << escapeXml(imageFile) << "\">\n";
    // Repeats are listed as well: they have their own name with the same x and y as the original.
    for (const Placed& p : _placed) {
        const SvgPicture& pic = *p.picture;
        // The pivot is written as an XML comment, in pixels of this density, so it does not count
        // as a texture for readers of the file.
        if (pic.pivot()) {
            xml << "  <!-- pivot " << escapeXml(pic.name()) << " x=\"" << formatNumber(pic.pivot()->x * scale)
                << "\" y=\"" << formatNumber(pic.pivot()->y * scale) << "\" -->\n";
        }
        xml << "  <SubTexture name=\"" << escapeXml(pic.name()) << "\" x=\"" << p.x * scale << "\" y=\""
            << p.y * scale << "\" width=\"" << p.width * scale << "\" height=\"" << p.height * scale << "\"";
        const bool trimmed = p.left != 0 || p.top != 0 || p.width != pic.unitWidth() || p.height != pic.unitHeight();
        // The frame tells where the trimmed box sat in the whole picture. A 40 x 40 picture
        // visible from (10, 5) to (30, 25) gets, at scale 2, width 40, frameX -20, frameY -10 and
        // frameWidth 80. An untrimmed picture needs no frame.
        if (trimmed) {
            xml << " frameX=\"" << -p.left * scale << "\" frameY=\"" << -p.top * scale << "\" frameWidth=\""
                << pic.unitWidth() * scale << "\" frameHeight=\"" << pic.unitHeight() * scale << "\"";
        }
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    return xml.str();
}

void AtlasBuilder::build(const fs::path& outPrefix)
{
    // The order matters: repeats are found by their trimmed boxes, and pack must know them so as
    // not to give them space.
    trim();
    findDuplicates();
    pack();
    OutputSet outputs;
    const std::string base = outPrefix.filename().string();
    for (int scale : SCALES) {
        const std::string stem = base + suffixFor(scale);
        const fs::path dir = outPrefix.parent_path();
        outputs.add(dir / (stem + ".png"), encodePng(compose(scale)));
        // The description names its image without a folder, since both files go into the same one.
        outputs.add(dir / (stem + ".xml"), describe(scale, stem + ".png"));
    }
    // Committing comes after all three densities are done, so an error while packing or drawing is
    // thrown before this call.
    outputs.commit();
}

}  // namespace tools
