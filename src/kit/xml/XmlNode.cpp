/*
 * Answers queries and edits on one node by passing them to pugixml, and hands results back as
 * owned strings or as new handles on the same tree. Nothing is cached here, so an edit made
 * through one handle shows in the others on that node. Names and values arrive as string views and
 * are mostly copied first, because the pugixml calls used take zero-ended strings.
 */
#include "kit/xml/XmlNode.h"

#include <sstream>

#include "kit/runtime/Log.h"

namespace kit {

namespace {
std::string trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    // Text of white space alone ends here; below, at least one character is kept. For a space,
    // "ab" and a space, b is 1 and e is 2, so the length is 2.
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

// The zero-ended name is exactly wanted, told without measuring the name first.
bool named(const char* name, std::string_view wanted) {
    // A name shorter than wanted stops the loop at its zero byte, so nothing past its end is read
    // as long as wanted holds no zero byte.
    for (char c : wanted)
        if (*name++ != c) return false;
    return *name == '\0';
}
}  // namespace

XmlNodeType XmlNode::type() const {
    switch (_node.type()) {
    case pugi::node_null: return XmlNodeType::None;
    case pugi::node_element: return XmlNodeType::Element;
    case pugi::node_comment: return XmlNodeType::Comment;
    case pugi::node_pi: return XmlNodeType::ProcessingInstruction;
    case pugi::node_pcdata:
    case pugi::node_cdata: return XmlNodeType::Text;
    // The document itself, a declaration and a doctype end up here.
    default: return XmlNodeType::Other;
    }
}

std::string XmlNode::name() const { return _node.name(); }
std::string XmlNode::value() const { return _node.value(); }

bool XmlNode::hasAttribute(std::string_view name) const {
    return static_cast<bool>(_node.attribute(std::string(name).c_str()));
}

std::optional<std::string> XmlNode::attributeOpt(std::string_view name) const {
    auto a = _node.attribute(std::string(name).c_str());
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string XmlNode::attribute(std::string_view name) const {
    return _node.attribute(std::string(name).c_str()).value();
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto a : _node.attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (auto c : _node.children())
        if (c.type() == pugi::node_element) out.emplace_back(c);
    return out;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    for (auto c : _node.children())
        if (c.type() == pugi::node_element && named(c.name(), name)) out.emplace_back(c);
    return out;
}

std::vector<XmlNode> XmlNode::nodes() const {
    std::vector<XmlNode> out;
    for (auto c : _node.children()) out.emplace_back(c);
    return out;
}

XmlNode XmlNode::child(std::string_view name) const {
    if (name.empty()) return XmlNode(_node.child(""));
    // The parser's own lookup, without making a zero-ended copy of the name first.
    for (pugi::xml_node c = _node.first_child(); c; c = c.next_sibling())
        if (name == c.name()) return XmlNode(c);
    return XmlNode();
}
XmlNode XmlNode::parent() const { return XmlNode(_node.parent()); }

// pugixml gives the first text or CDATA child only: where a child element splits the text into
// "one" and "two", just "one" comes back.
std::string XmlNode::rawText() const { return _node.text().get(); }
std::string XmlNode::text() const { return trimmed(_node.text().get()); }

void XmlNode::setAttribute(std::string_view name, std::string_view value) {
    if (!isElement()) return;
    std::string n(name);
    auto a = _node.attribute(n.c_str());
    // Appending does not look for an attribute of the same name, so the lookup comes first; one
    // already present also keeps its place in the order.
    if (!a) a = _node.append_attribute(n.c_str());
    a.set_value(std::string(value).c_str());
}

void XmlNode::setAttribute(std::string_view name, double value) { setAttribute(name, fmtNum(value)); }

void XmlNode::removeAttribute(std::string_view name) { _node.remove_attribute(std::string(name).c_str()); }

void XmlNode::setText(std::string_view text) {
    if (!isElement()) return;
    // Writes to the first text child, or adds one when there is none; child elements stay where
    // they are.
    _node.text().set(std::string(text).c_str());
}

XmlNode XmlNode::appendElement(std::string_view name) {
    return XmlNode(_node.append_child(std::string(name).c_str()));
}

XmlNode XmlNode::appendComment(std::string_view text) {
    auto c = _node.append_child(pugi::node_comment);
    // When the node cannot hold children, c is null: setting its value does nothing and the caller
    // gets an empty handle.
    c.set_value(std::string(text).c_str());
    return XmlNode(c);
}

std::string XmlNode::toString() const {
    std::ostringstream out;
    _node.print(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace kit
