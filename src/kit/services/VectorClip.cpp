/*
 * Turns an SVG document into frames that are drawn one at a time. Loading goes through the bytes
 * twice: pugixml lists the ids of the root's groups, then librsvg builds the handle that draws
 * them, and a clip exists only when both succeed. renderFrame() finds the id by index, records
 * that group with cairo, measures the ink, paints the recording into an image just big enough, and
 * copies the visible part into a straight-alpha bitmap together with its offset.
 */
#include "kit/services/VectorClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {

// Drops a namespace prefix, so a file that writes svg:g is treated like one that writes g.
std::string_view localName(const char* name) {
    std::string_view n(name);
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The ids of the root's child groups, in document order; an empty list when the text is no SVG.
std::optional<std::vector<std::string>> frameIdsOf(std::string_view bytes, const std::string& name) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        trace("VectorClip load > ", name, " is not readable XML: ", result.description());
        return std::nullopt;
    }
    const auto root = doc.document_element();
    if (localName(root.name()) != "svg") {
        trace("VectorClip load > ", name, " is not an SVG document");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& child : root.children()) {
        // Only direct children of the root can be frames; a group nested inside one is simply part
        // of that frame's picture.
        if (child.type() != pugi::node_element || localName(child.name()) != "g") continue;
        const std::string id = child.attribute("id").value();
        if (id.empty()) continue;
        // Frames are drawn by id, so a repeated id could not select the second group. Only the
        // first one is listed, which keeps indexes and ids matched one to one.
        if (!seen.insert(id).second) {
            trace("VectorClip load > ", name, ": a second group with the id ", id, " is not a frame");
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::shared_ptr<VectorClip> VectorClip::load(const std::filesystem::path& file) {
    std::string error;
    auto bytes = AtomicFile::read(file, &error);
    if (!bytes) {
        trace("VectorClip load > ", error);
        return nullptr;
    }
    return loadBytes(*bytes, file.filename().string());
}

std::shared_ptr<VectorClip> VectorClip::loadBytes(std::string_view bytes, const std::string& name) {
    auto ids = frameIdsOf(bytes, name);
    if (!ids) return nullptr;
    // Loaded without a base location, so the file cannot pull in other files.
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
    if (!handle) {
        trace("VectorClip load > ", name, " cannot be drawn: ", error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return nullptr;
    }
    // Physical units become pixels at 96 per inch, so a width of 1in counts as 96. This has to be
    // set before the size is asked for below.
    rsvg_handle_set_dpi(handle, 96);
    double width = 0, height = 0;
    // Fails when the document gives no size that converts to pixels, for example a width in
    // percent. The viewBox then supplies it: "0 0 200 100" gives 200 x 100.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width = viewBox.width;
            height = viewBox.height;
        }
    }
    // Written as a negated test so that a NaN size is refused as well as zero and negative ones.
    if (!(width > 0 && height > 0)) {
        trace("VectorClip load > ", name, " has no size (width, height or viewBox)");
        // No clip owns the handle yet, so it has to be released here.
        g_object_unref(handle);
        return nullptr;
    }
    if (ids->empty()) trace("VectorClip load > ", name, " has no frames (top-level groups with ids)");
    // From here the clip owns the handle and its destructor releases it. The Made tag lets
    // make_shared reach a public constructor while its private type keeps outside code from naming
    // it.
    return std::make_shared<VectorClip>(Made{}, handle, std::move(*ids), width, height, name);
}

VectorClip::VectorClip(Made, RsvgHandle* handle, std::vector<std::string> frameIds, double width, double height,
                       std::string name)
    : _handle(handle), _frameIds(std::move(frameIds)), _width(width), _height(height), _name(std::move(name)) {}

VectorClip::~VectorClip() {
    if (_handle) g_object_unref(_handle);
}

ClipFrame VectorClip::renderFrame(int index, double scale) const {
    ClipFrame frame;
    if (index < 0 || index >= frameCount()) {
        trace("VectorClip renderFrame > ", _name, " has no frame ", index);
        return frame;
    }
    // NaN fails the first test and infinity the second, so the viewport and the pixel sizes below
    // start from a finite scale.
    if (!(scale > 0) || !std::isfinite(scale)) {
        trace("VectorClip renderFrame > ", _name, ": scale ", scale, " is not above 0");
        return frame;
    }
    // The library expects the id with a leading #, as in a link fragment.
    const std::string id = "#" + _frameIds[static_cast<std::size_t>(index)];
    // The viewport is for the whole document, not the frame: a 200 x 100 clip at scale 2 maps to
    // 400 x 200. The group keeps its place within it, so all frames of a clip share one origin.
    const RsvgRectangle viewport{0, 0, _width * scale, _height * scale};
    // The frame is recorded first: the recording's ink extents are exact in pixels at this scale,
    // where the library's own geometry query is in document units and ignores clipping.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* recorder = cairo_create(recording);
    GError* error = nullptr;
    const bool recorded = rsvg_handle_render_layer(_handle, recorder, id.c_str(), &viewport, &error);
    cairo_destroy(recorder);
    if (!recorded) {
        trace("VectorClip renderFrame > ", _name, " frame ", id, ": ", error ? error->message : "not drawn");
        if (error) g_error_free(error);
        cairo_surface_destroy(recording);
        return frame;
    }
    double inkX = 0, inkY = 0, inkW = 0, inkH = 0;
    cairo_recording_surface_ink_extents(recording, &inkX, &inkY, &inkW, &inkH);
    // A group that draws nothing is not an error: the empty frame is returned without a log line.
    if (!(inkW > 0 && inkH > 0)) {
        cairo_surface_destroy(recording);
        return frame;
    }
    // One pixel of margin around the ink box; the picture is trimmed to its pixels afterwards.
    const double left = std::floor(inkX) - 1, top = std::floor(inkY) - 1;
    // Ink from 10.3 with a width of 5.2 gives left 9 and right 17, so the image is 8 pixels wide.
    const double right = std::ceil(inkX + inkW) + 1, bottom = std::ceil(inkY + inkH) + 1;
    // Compared as doubles, before the casts to int and before any image memory is asked for.
    if (right - left > MAX_SIDE || bottom - top > MAX_SIDE) {
        trace("VectorClip renderFrame > ", _name, " frame ", id, " would be ", right - left, " x ", bottom - top,
              " pixels, above ", MAX_SIDE);
        cairo_surface_destroy(recording);
        return frame;
    }
    const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo reports failure through the status of a surface object, not a null pointer, so the
    // failed surface is destroyed too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        trace("VectorClip renderFrame > ", _name, ": no memory for a ", w, " x ", h, " picture");
        cairo_surface_destroy(surface);
        cairo_surface_destroy(recording);
        return frame;
    }
    cairo_t* cr = cairo_create(surface);
    // Moves the point (left, top) of the recording to the image's corner. Both are whole numbers,
    // so the drawing keeps its pixel alignment.
    cairo_set_source_surface(cr, recording, -left, -top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are stride bytes apart, which may be more than w * 4. Copying the word out avoids
    // reading bytes through a pointer of another type.
    auto argb = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
        return v;
    };
    // The bounds start inside out, so the first visible pixel sets all four. If maxX is still -1
    // after the scan, nothing was visible and the frame stays empty.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((argb(x, y) >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX >= 0) {
        frame.bitmap = RgbaBitmap(maxX - minX + 1, maxY - minY + 1);
        // Turns image coordinates back into clip coordinates: left 9 with the first visible column
        // at 1 gives x = 10.
        frame.x = static_cast<int>(left) + minX;
        frame.y = static_cast<int>(top) + minY;
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                // Cairo keeps colour premultiplied by alpha, in native-endian 0xAARRGGBB words.
                const std::uint32_t v = argb(x, y);
                const std::uint32_t a = v >> 24;
                std::uint8_t* out = frame.bitmap.at(x - minX, y - minY);
                const std::uint32_t channels[3] = {(v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff};
                for (int c = 0; c < 3; ++c) {
                    // Undoes the premultiplication, with a / 2 added to round to nearest: a stored
                    // 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel
                    // larger than its alpha from wrapping round in the byte.
                    out[c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (channels[c] * 255 + a / 2) / a));
                }
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    return frame;
}

}  // namespace kit
