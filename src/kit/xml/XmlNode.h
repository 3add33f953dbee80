#pragma once
// A handle on one node of an XmlDocument: an element, a comment, a processing instruction or text.
// It stays valid as long as its document lives; a default-made node is empty and answers every query
// with nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace kit {

enum class XmlNodeType { None, Element, Comment, ProcessingInstruction, Text, Other };

class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : _node(node) {}

    bool empty() const { return !_node; }
    explicit operator bool() const { return !empty(); }
    XmlNodeType type() const;
    bool isElement() const { return type() == XmlNodeType::Element; }

    std::string name() const;                       // element or PI name; empty for others
    std::string value() const;                      // comment / PI / text content

    // Attributes: absent and present-but-empty are told apart by hasAttribute / attributeOpt.
    bool hasAttribute(std::string_view name) const;
    std::optional<std::string> attributeOpt(std::string_view name) const;
    std::string attribute(std::string_view name) const;  // empty when absent
    std::vector<std::pair<std::string, std::string>> attributes() const;  // in document order

    std::vector<XmlNode> children() const;                       // child elements only
    std::vector<XmlNode> children(std::string_view name) const;  // child elements of that name
    std::vector<XmlNode> nodes() const;                          // every child node, comments and PIs too
    XmlNode child(std::string_view name) const;                  // first child element of that name
    XmlNode parent() const;

    std::string text() const;     // the element's text with surrounding white space trimmed
    std::string rawText() const;  // the element's text as written

    // Editing, for tools that write descriptions back.
    void setAttribute(std::string_view name, std::string_view value);
    void setAttribute(std::string_view name, double value);  // written as fmtNum writes numbers
    void removeAttribute(std::string_view name);
    void setText(std::string_view text);
    XmlNode appendElement(std::string_view name);
    XmlNode appendComment(std::string_view text);

    std::string toString() const;  // the node's own markup, indented, without declaration

    pugi::xml_node raw() const { return _node; }
    bool operator==(const XmlNode& other) const { return _node == other._node; }

private:
    pugi::xml_node _node;
};

}  // namespace kit
