#pragma once
// One item element of a screen description as the item records read it: the element, its attributes
// gathered once, and the run's shared atlas and font descriptions (none when read on its own).
#include <array>
#include <cstddef>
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

    // The first attribute of each name a record reads, found in one pass over the attributes: slotOf
    // gives a name's place in the result, or N for a name the record does not read.
    template <std::size_t N, typename SlotOf>
    std::array<const kit::XmlAttributes::Entry*, N> gather(SlotOf slotOf) const {
        std::array<const kit::XmlAttributes::Entry*, N> found{};
        for (std::size_t i = 0; i < _atts.size(); ++i) {
            const kit::XmlAttributes::Entry& e = _atts[i];
            const std::size_t slot = slotOf(e.name);
            if (slot < N && !found[slot]) found[slot] = &e;
        }
        return found;
    }
    // The zero-ended name is exactly wanted (a name a record reads, written as a literal).
    static bool is(const char* name, const char* wanted) {
        while (*wanted)
            if (*name++ != *wanted++) return false;
        return *name == '\0';
    }
    // The value of a gathered attribute; none when it was absent.
    static std::optional<std::string_view> valueOf(const kit::XmlAttributes::Entry* e) {
        if (!e) return std::nullopt;
        return e->value();
    }

private:
    kit::XmlNode _node;
    kit::XmlAttributes _atts;
    DescriptionCache* _descriptions = nullptr;
};

}  // namespace framework
