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
        std::string_view name;
        const char* value = "";  // its length is taken only when it is asked for
    };

    XmlAttributes() = default;
    explicit XmlAttributes(const XmlNode& node);  // nothing for an empty node or one that is no element

    // The value of the first attribute of that name, as a lookup on the element gives it; none when absent.
    std::optional<std::string_view> find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name).has_value(); }
    std::string_view get(std::string_view name) const { return find(name).value_or(std::string_view()); }

    std::size_t size() const { return _count; }
    const Entry& operator[](std::size_t i) const { return i < INLINE ? _inline[i] : _more[i - INLINE]; }

private:
    static constexpr std::size_t INLINE = 16;  // most elements of a description have fewer
    // A bit per (first letter, length) of the names present: most names asked for are absent, and are
    // told so by one test.
    static std::uint64_t signature(std::string_view name) {
        return std::uint64_t{1} << ((static_cast<unsigned char>(name.empty() ? 0 : name[0]) * 7u + name.size()) & 63u);
    }
    std::array<Entry, INLINE> _inline{};
    std::vector<Entry> _more;
    std::size_t _count = 0;
    std::uint64_t _signatures = 0;
};

}  // namespace kit
