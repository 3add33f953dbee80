// The atlas description reader, over an empty texture.
#include "fuzz/FuzzInput.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    (void)kit::TextureAtlas::imagePathOf(text);
    // Runs whatever imagePathOf made of the text; the texture is the same empty one each time, so
    // only the description varies.
    auto atlas = kit::TextureAtlas::create(kit::Texture::empty(), text, "fuzz.xml");
    (void)atlas;
    return 0;
}
