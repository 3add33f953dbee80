/*
 * Hands the pixels to the stb PNG writer, whose output comes back through appendBytes into one
 * string held in memory.
 */
#include "PngWriter.h"

#include <stb_image_write.h>

#include "ToolError.h"

namespace tools {

namespace {

void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string encodePng(const RgbaImage& image)
{
    std::string bytes;
    // The size test comes first, so stb does not see an empty image; the stride is four bytes a
    // pixel, without padding.
    if (image.width <= 0 || image.height <= 0
        || stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.pixels.data(),
                                  image.width * 4) == 0) {
        throw ToolError("cannot encode a PNG of " + std::to_string(image.width) + " x "
                        + std::to_string(image.height));
    }
    return bytes;
}

}  // namespace tools
