#pragma once
// A parsed XML document that keeps comments and processing instructions in document order, tells why a
// parse failed, tolerates attributes written without white space between them, and writes itself back
// as UTF-8 with an XML declaration.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "kit/xml/XmlNode.h"

namespace kit {

struct XmlParseResult {
    bool ok = false;
    std::size_t offset = 0;   // byte offset of the fault in the text as given
    std::string description;  // the parser's reason; empty when ok
    bool unreadable = false;  // the file could not be read at all (loadFile)
    explicit operator bool() const { return ok; }
};

class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the content with the parsed text. On failure the document is left empty.
    XmlParseResult parse(std::string_view text);
    // Reads a whole file and parses it; a file that cannot be read fails with offset 0, marked unreadable.
    // The text is read into the document's own buffer and parsed there, without a copy.
    XmlParseResult loadFile(const std::filesystem::path& file);

    XmlNode root() const;   // the document element (the first element at top level)
    XmlNode node() const;   // the document itself: its nodes() include comments before the root
    bool empty() const { return root().empty(); }

    // The declaration, a line feed, then the whole tree indented with tabs (comments included).
    std::string toString() const;
    // Writes toString() to the file crash-safely (temporary file, fsync, rename); false, with a log line, on failure.
    bool save(const std::filesystem::path& file) const;

    static constexpr const char* DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

private:
    pugi::xml_document _doc;
    std::string _text;  // the text a loaded file's tree was parsed in; empty after parse()
};

}  // namespace kit
