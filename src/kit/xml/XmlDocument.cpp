#include "kit/xml/XmlDocument.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {
constexpr unsigned PARSE_OPTIONS = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
}

XmlParseResult XmlDocument::parse(std::string_view text) {
    std::string buf(text);
    // Offsets of the spaces inserted so far, so a fault can be reported against the caller's text.
    std::vector<std::size_t> inserted;
    for (int attempt = 0;; ++attempt) {
        pugi::xml_parse_result r = _doc.load_buffer(buf.data(), buf.size(), PARSE_OPTIONS, pugi::encoding_utf8);
        if (r) return {true, 0, {}};
        auto off = static_cast<std::size_t>(r.offset);
        const bool quoteBefore = off > 0 && off <= buf.size() && (buf[off - 1] == '"' || buf[off - 1] == '\'');
        if (r.status == pugi::status_bad_attribute && quoteBefore && attempt < MAX_ATTRIBUTE_REPAIRS) {
            // Two attributes with nothing between them (id="a"atlas="b"): separate them and try again.
            buf.insert(off, 1, ' ');
            inserted.push_back(off);
            continue;
        }
        std::size_t original = off;
        for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
            if (*it < original) --original;
        _doc.reset();
        return {false, original, r.description()};
    }
}

XmlParseResult XmlDocument::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        _doc.reset();
        return {false, 0, "cannot open file " + file.string()};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str());
}

XmlNode XmlDocument::root() const { return XmlNode(_doc.document_element()); }
XmlNode XmlDocument::node() const { return XmlNode(_doc); }

std::string XmlDocument::toString() const {
    std::ostringstream out;
    out << DECLARATION << '\n';
    for (auto c : _doc.children()) {
        if (c.type() == pugi::node_declaration) continue;
        c.print(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return out.str();
}

bool XmlDocument::save(const std::filesystem::path& file) const {
    std::string error;
    if (AtomicFile::write(file, toString(), {}, &error)) return true;
    trace("XmlDocument > cannot write ", file.string(), ": ", error);
    return false;
}

}  // namespace kit
