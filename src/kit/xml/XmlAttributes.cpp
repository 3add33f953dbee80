#include "kit/xml/XmlAttributes.h"

namespace kit {

XmlAttributes::XmlAttributes(const XmlNode& node) {
    if (node.raw().type() != pugi::node_element) return;
    for (pugi::xml_attribute a = node.raw().first_attribute(); a; a = a.next_attribute()) {
        const Entry e{a.name(), a.value()};
        _signatures |= signature(e.name);
        if (_count < INLINE)
            _inline[_count] = e;
        else
            _more.push_back(e);
        ++_count;
    }
}

namespace {
// Most names differ in length or in their first letter, so those are looked at before the rest.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a.substr(1) == b.substr(1)));
}
}  // namespace

std::optional<std::string_view> XmlAttributes::find(std::string_view name) const {
    if (!(_signatures & signature(name))) return std::nullopt;
    const std::size_t inlined = _count < INLINE ? _count : INLINE;
    for (std::size_t i = 0; i < inlined; ++i)
        if (sameName(_inline[i].name, name)) return _inline[i].value;
    for (const Entry& e : _more)
        if (sameName(e.name, name)) return e.value;
    return std::nullopt;
}

}  // namespace kit
