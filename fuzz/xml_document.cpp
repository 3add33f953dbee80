// The XML reader (with its repair of glued attributes) and writing the document back.
#include "fuzz/FuzzInput.h"
#include "kit/xml/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::quietText(data, size);
    kit::XmlDocument doc;
    if (doc.parse(text)) {
        kit::XmlDocument again;
        (void)again.parse(doc.toString());
    }
    return 0;
}
