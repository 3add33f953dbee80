// The bitmap font description reader, over an empty page texture.
#include "fuzz/FuzzInput.h"
#include "kit/display/BitmapFont.h"
#include "kit/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    auto font = kit::BitmapFont::create(kit::Texture::empty(), text, "fuzz.fnt");
    (void)font->numPages();
    return 0;
}
