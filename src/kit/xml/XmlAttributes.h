#pragma once
// The attributes of one element gathered in a single pass over them, then looked up by name without
// copying or allocating. The names and values are views into the element's document: the table is
// valid only while that document lives and is not edited.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/xml/XmlNode.h"

namespace kit {

class XmlAttributes {
public:
    struct Entry {
        const char* name;                   // as the document holds it, ended by a zero byte
        pugi::xml_attribute_struct* attribute;  // its value is read only when asked for
        std::string_view value() const { return pugi::xml_attribute(attribute).value(); }
    };

    XmlAttributes() = default;
    explicit XmlAttributes(const XmlNode& node);  // nothing for an empty node or one that is no element

    // The value of the first attribute of that name, as a lookup on the element gives it; none when absent.
    std::optional<std::string_view> find(std::string_view name) const {
        if (name.empty() || !(_signatures & signature(name[0], name.size() > 1 ? name[1] : '\0')))
            return std::nullopt;
        for (std::size_t i = 0; i < _count; ++i) {
            const Entry& e = (*this)[i];
            if (named(e.name, name)) return e.value();
        }
        return std::nullopt;
    }
    bool has(std::string_view name) const { return find(name).has_value(); }
    std::string_view get(std::string_view name) const { return find(name).value_or(std::string_view()); }

    std::size_t size() const { return _count; }
    const Entry& operator[](std::size_t i) const { return i < INLINE ? _inline[i] : _more[i - INLINE]; }

private:
    static constexpr std::size_t INLINE = 16;  // most elements of a description have fewer

    // A bit per pair of first letters among the names present: most names asked for are absent, and
    // are told so by one test.
    static std::uint64_t signature(char first, char second) {
        return std::uint64_t{1} << ((static_cast<unsigned char>(first) * 7u + static_cast<unsigned char>(second)) & 63u);
    }
    // The zero-ended name is exactly wanted (which holds no zero byte).
    static bool named(const char* name, std::string_view wanted) {
        for (char c : wanted)
            if (*name++ != c) return false;
        return *name == '\0';
    }

    std::array<Entry, INLINE> _inline;  // the first _count are set
    std::vector<Entry> _more;
    std::size_t _count = 0;
    std::uint64_t _signatures = 0;
};

}  // namespace kit
