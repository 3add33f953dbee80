#pragma once
// One item element of a screen description as the item records read it: the element, its attributes
// and the run's shared atlas and font descriptions (none when read on its own).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kit/xml/XmlAttributes.h"
#include "kit/xml/XmlNode.h"

namespace framework {

class DescriptionCache;

class ItemNode {
public:
    // Implicit, so a record can be made straight from an element.
    ItemNode(const kit::XmlNode& node, DescriptionCache* descriptions = nullptr)  // NOLINT(google-explicit-constructor)
        : _node(node), _descriptions(descriptions) {}

    const kit::XmlNode& node() const { return _node; }
    // The element's attributes in a table, gathered at the first lookup by name and kept for the next.
    const kit::XmlAttributes& attributes() const {
        if (!_atts) _atts.emplace(_node);
        return *_atts;
    }
    DescriptionCache* descriptions() const { return _descriptions; }

    std::optional<std::string_view> find(std::string_view name) const { return attributes().find(name); }
    bool has(std::string_view name) const { return attributes().has(name); }
    std::string attribute(std::string_view name) const { return std::string(attributes().get(name)); }  // empty when absent
    std::string text() const { return _node.text(); }

    // An attribute found by gather; empty when the element has none of that name.
    struct Found {
        pugi::xml_attribute_struct* attribute = nullptr;
        explicit operator bool() const { return attribute != nullptr; }
        std::string_view value() const { return pugi::xml_attribute(attribute).value(); }
    };

    // The first attribute of each name a record reads, found in one walk over the element's attributes:
    // slotOf gives a name's place in the result, or N or more for a name the record does not read.
    template <std::size_t N, typename SlotOf>
    std::array<Found, N> gather(SlotOf slotOf) const {
        std::array<Found, N> found{};
        if (_node.raw().type() != pugi::node_element) return found;
        for (pugi::xml_attribute a = _node.raw().first_attribute(); a; a = a.next_attribute()) {
            const std::size_t slot = slotOf(a.name());
            if (slot < N && !found[slot]) found[slot].attribute = a.internal_object();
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
    static std::optional<std::string_view> valueOf(const Found& e) {
        if (!e) return std::nullopt;
        return e.value();
    }

private:
    kit::XmlNode _node;
    mutable std::optional<kit::XmlAttributes> _atts;
    DescriptionCache* _descriptions = nullptr;
};

}  // namespace framework
