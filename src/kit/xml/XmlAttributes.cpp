/*
 * Gathers an element's attributes in document order, the first sixteen inline and the rest in the
 * vector.
 */
#include "kit/xml/XmlAttributes.h"

namespace kit {

XmlAttributes::XmlAttributes(const XmlNode& node) {
    if (node.raw().type() != pugi::node_element) return;
    for (pugi::xml_attribute a = node.raw().first_attribute(); a; a = a.next_attribute()) {
        const Entry e{a.name(), a.internal_object()};
        if (e.name[0] != '\0') _signatures |= signature(e.name[0], e.name[1]);
        if (_count < INLINE)
            _inline[_count] = e;
        else
            _more.push_back(e);
        // Counts both stores together, since indexing chooses between them by position.
        ++_count;
    }
}

}  // namespace kit
