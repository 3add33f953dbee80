// The edition's settings reader.
#include "fuzz/FuzzInput.h"
#include "kit/services/EditionSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    // Nothing checks what parse returns, so the two reads below run for malformed input as well as
    // for good.
    auto settings = kit::EditionSettings::parse(text, "settings.json");
    (void)settings.frameRate();
    (void)settings.get(kit::EditionSettings::FRAME_RATE);
    return 0;
}
