// The screen-description reader over a document parsed in memory.
#include <memory>

#include "framework/screendata/ScreenData.h"
#include "fuzz/FuzzInput.h"
#include "kit/xml/XmlDocument.h"

namespace {
struct Description : framework::ScreenData {
    using framework::ScreenData::readData;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    auto doc = std::make_shared<kit::XmlDocument>();
    if (!doc->parse(text)) return 0;
    Description description;
    try {
        description.readData(doc);
    } catch (const std::exception&) {
        // The loader turns a reader's exception into its load error line; only crashes count here.
    }
    description.restore();
    (void)description.imagesInOrder();
    return 0;
}
