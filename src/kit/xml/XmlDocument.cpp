#include "kit/xml/XmlDocument.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {
constexpr unsigned PARSE_OPTIONS = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Position of the first occurrence of end at or after from, or text.size() when there is none.
std::size_t skipPast(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
}

// The text with a space put between an attribute's closing quote and a name glued to it
// (id="a"atlas="b"), in one pass over the markup; offsets of the inserted spaces go to inserted.
std::string separateGluedAttributes(std::string_view text, std::vector<std::size_t>& inserted) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // text before this offset is in out already
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            const std::size_t next = text.find('<', i);
            i = next == std::string_view::npos ? text.size() : next;
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipPast(text, i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast(text, i + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            i = skipPast(text, i + 2, "?>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            i = skipPast(text, i + 2, ">");
        } else {
            // A start tag: quoted values are skipped whole, so a '>' or a quote inside one is no end.
            ++i;
            while (i < text.size() && text[i] != '>') {
                const char quote = text[i];
                if (quote != '"' && quote != '\'') {
                    ++i;
                    continue;
                }
                const std::size_t close = text.find(quote, i + 1);
                if (close == std::string_view::npos) return out.append(text.substr(copied));
                i = close + 1;
                if (i < text.size() && !isSpace(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '?' &&
                    text[i] != '"' && text[i] != '\'' && text[i] != '=') {
                    out.append(text.substr(copied, i - copied));
                    inserted.push_back(out.size());
                    out.push_back(' ');
                    copied = i;
                }
            }
        }
    }
    return out.append(text.substr(copied));
}

}  // namespace

XmlParseResult XmlDocument::parse(std::string_view text) {
    // Text with attributes glued together never parses, and repairing text that parses changes nothing:
    // the repair is only tried after a failure.
    pugi::xml_parse_result r = _doc.load_buffer(text.data(), text.size(), PARSE_OPTIONS, pugi::encoding_utf8);
    _text = std::string();  // the tree now lives in the parser's own copy
    if (r) return {true, 0, {}};
    // Offsets of the spaces inserted, in the repaired text, so a fault is reported against the caller's text.
    std::vector<std::size_t> inserted;
    std::string buf = separateGluedAttributes(text, inserted);
    if (!inserted.empty()) r = _doc.load_buffer(buf.data(), buf.size(), PARSE_OPTIONS, pugi::encoding_utf8);
    if (r) return {true, 0, {}};
    const auto off = static_cast<std::size_t>(r.offset);
    const auto before = std::lower_bound(inserted.begin(), inserted.end(), off);
    _doc.reset();
    return {false, off - static_cast<std::size_t>(before - inserted.begin()), r.description()};
}

XmlParseResult XmlDocument::loadFile(const std::filesystem::path& file) {
    std::string error;
    auto text = AtomicFile::read(file, &error);
    const auto unreadable = [&] {
        _doc.reset();
        _text = std::string();
        return XmlParseResult{false, 0, "cannot open file " + file.string() + " (" + error + ")", true};
    };
    if (!text) return unreadable();
    _doc.reset();
    _text = std::move(*text);
    if (_doc.load_buffer_inplace(_text.data(), _text.size(), PARSE_OPTIONS, pugi::encoding_utf8)) return {true, 0, {}};
    // The failed parse has changed the text where it stands: the repair and the report of the fault read
    // the file again.
    _doc.reset();
    _text = std::string();
    text = AtomicFile::read(file, &error);
    if (!text) return unreadable();
    return parse(*text);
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
