#include "kit/xml/XmlDocument.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "kit/runtime/Log.h"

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
    const std::string text = toString();
    const std::string tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        trace("XmlDocument > cannot write ", tmp);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) { ok = false; break; }
        done += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    ::close(fd);
    if (ok && std::rename(tmp.c_str(), file.string().c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(tmp.c_str());
        trace("XmlDocument > cannot write ", file.string());
    }
    return ok;
}

}  // namespace kit
