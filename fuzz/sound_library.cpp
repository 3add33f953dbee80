// The sound-library reader (its entries are listed, not decoded).
#include <span>

#include "fuzz/FuzzInput.h"
#include "kit/audio/SoundLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzz::quietText(data, 0);
    auto library = kit::SoundLibrary::fromBytes(std::span<const std::uint8_t>(data, size), "fuzz");
    (void)library.classNames();
    return 0;
}
