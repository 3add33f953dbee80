/*
 * Reads an SVG with two libraries: pugixml checks the document and gives the pivot attributes,
 * librsvg gives the size and the drawing. The constructor settles all but the pixels; render opens
 * the file again on each call, so the file must still be there. The exact size sets the drawing
 * area while the rounded-up one sets the canvas, so a fractional picture is not stretched.
 */
#include "SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "ToolError.h"

namespace tools {

namespace {

// These deleters let unique_ptr release the C objects on each way out, exceptions included.
struct GObjectUnref {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;

// Takes over the error and frees it, so the caller must not use it afterwards; null gives a
// general text.
std::string takeMessage(GError* error)
{
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) {
        g_error_free(error);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

HandlePtr openHandle(const std::filesystem::path& file)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        throw ToolError(file.string() + ": not a readable SVG: " + takeMessage(error));
    }
    // 96 dots an inch is the CSS ratio, so sizes in inches or millimetres become the same pixels
    // as in a browser.
    rsvg_handle_set_dpi(handle, 96.0);
    return HandlePtr(handle);
}

std::optional<double> numberAttribute(const pugi::xml_node& node, const char* name)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return std::nullopt;
    }
    const char* text = a.value();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // strtod stops at the first character it cannot use, so "12px" reads as 12; a text with no
    // leading number counts as no attribute.
    if (end == text || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

SvgPicture::SvgPicture(std::filesystem::path file) : _file(std::move(file)), _name(_file.stem().string())
{
    // pugixml first: its report of a broken document (what and where) is clearer than the renderer's.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(_file.c_str());
    if (!parsed) {
        throw ToolError(_file.string() + ": malformed SVG: " + parsed.description() + " at byte "
                        + std::to_string(parsed.offset));
    }
    pugi::xml_node root = doc.document_element();
    // A root with a namespace prefix, such as <s:svg>, is accepted too.
    if (std::string(root.name()) != "svg" && std::string(root.name()).find(":svg") == std::string::npos) {
        throw ToolError(_file.string() + ": malformed SVG: the root element is <" + std::string(root.name())
                        + ">, not <svg>");
    }
    std::optional<double> px = numberAttribute(root, "data-pivot-x");
    std::optional<double> py = numberAttribute(root, "data-pivot-y");
    // One of the two attributes is enough to make a pivot; the other coordinate is then 0.
    if (px || py) {
        _pivot = Pivot{px.value_or(0), py.value_or(0)};
    }

    HandlePtr handle = openHandle(_file);
    double w = 0;
    double h = 0;
    // A size in percent cannot be turned into pixels, so the viewBox stands in for it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h)) {
        gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox) {
            w = box.width;
            h = box.height;
        }
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        throw ToolError(_file.string() + ": the SVG has no size (give width and height, or a viewBox)");
    }
    _width = w;
    _height = h;
    // The small subtraction absorbs rounding noise: 100.0000001 gives 100, while 100.4 gives 101.
    _unitWidth = static_cast<int>(std::ceil(w - 1e-6));
    _unitHeight = static_cast<int>(std::ceil(h - 1e-6));
}

RgbaImage SvgPicture::render(int scale) const
{
    const int pw = _unitWidth * scale;
    const int ph = _unitHeight * scale;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw ToolError(_file.string() + ": cannot make a canvas of " + std::to_string(pw) + " x "
                        + std::to_string(ph));
    }
    {
        // The context lives in its own block so that it is gone before the pixels are read.
        std::unique_ptr<cairo_t, CairoDestroy> cr(cairo_create(surface.get()));
        HandlePtr handle = openHandle(_file);
        // A width of 10.4 at scale 2 is drawn over 20.8 of the 22 canvas pixels; the remainder
        // stays transparent.
        RsvgRectangle viewport{0, 0, _width * scale, _height * scale};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
            throw ToolError(_file.string() + ": cannot draw the SVG: " + takeMessage(error));
        }
    }
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied native-endian ARGB; the PNG wants straight RGBA.
    RgbaImage image(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < ph; ++y) {
        // Rows are stepped by cairo's stride in bytes, which may exceed the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < pw; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            std::uint8_t* out = image.at(x, y);
            // The image starts zeroed, so a transparent pixel is already right, and the divisions
            // below do not meet a zero alpha.
            if (a == 0) {
                continue;
            }
            const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Undoes the premultiplying, rounded to nearest: red 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128.
            out[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
            out[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
            out[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

}  // namespace tools
