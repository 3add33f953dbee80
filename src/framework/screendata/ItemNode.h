#pragma once
// One item element of a screen description as the item records read it: the element, its attributes
// gathered once, and the run's shared atlas and font descriptions (none when read on its own).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/xml/XmlAttributes.h"
#include "kit/xml/XmlNode.h"

namespace framework {

class DescriptionCache;

class ItemNode {
public:
    // Implicit, so a record can be made straight from an element.
    ItemNode(const kit::XmlNode& node, DescriptionCache* descriptions = nullptr)  // NOLINT(google-explicit-constructor)
        : _node(node), _atts(node), _descriptions(descriptions) {}

    const kit::XmlNode& node() const { return _node; }
    const kit::XmlAttributes& attributes() const { return _atts; }
    DescriptionCache* descriptions() const { return _descriptions; }

    std::optional<std::string_view> find(std::string_view name) const { return _atts.find(name); }
    bool has(std::string_view name) const { return _atts.has(name); }
    std::string attribute(std::string_view name) const { return std::string(_atts.get(name)); }  // empty when absent
    std::string text() const { return _node.text(); }

private:
    kit::XmlNode _node;
    kit::XmlAttributes _atts;
    DescriptionCache* _descriptions = nullptr;
};

}  // namespace framework
