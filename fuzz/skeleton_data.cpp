// The skeleton reader, from its JSON text and from a picture carrying it.
#include <span>

#include "fuzz/FuzzInput.h"
#include "kit/bones/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    (void)kit::SkeletonData::parse(text);
    (void)kit::SkeletonData::fromPng(std::span<const std::uint8_t>(data, size));
    return 0;
}
