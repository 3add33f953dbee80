/*
 * Copies an element's attributes into a map and converts them only when asked, so a bad value
 * shows up as the caller's default and is not logged.
 */
#include "framework/screendata/CustomData.h"

namespace framework {

CustomData::CustomData(const ItemNode& node) : DataItemBase(node) {
    const auto& atts = node.attributes();
    for (std::size_t i = 0; i < atts.size(); ++i) _atts[std::string(atts[i].name)] = atts[i].value();
    parse(node);
}

std::string CustomData::getString(const std::string& name) const {
    auto it = _atts.find(name);
    return it == _atts.end() ? std::string() : it->second;
}

double CustomData::getNumber(const std::string& name, double def) const {
    auto it = _atts.find(name);
    if (it == _atts.end()) return def;
    // Decimal only: "0x10" gives 0 here, the number before the x, while getInt reads it as 16.
    return leadingNumber(it->second).value_or(def);
}

int CustomData::getInt(const std::string& name, int def) const {
    auto it = _atts.find(name);
    if (it == _atts.end()) return def;
    auto v = leadingInt(it->second);
    return v ? static_cast<int>(*v) : def;
}

bool CustomData::getBool(const std::string& name) const {
    auto it = _atts.find(name);
    // "TRUE" and "1" are false, like an absent name.
    return it != _atts.end() && it->second == "true";
}

}  // namespace framework
