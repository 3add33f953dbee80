/*
 * Collects a region's look and its handlers from attributes and child elements; bindings are keyed
 * by event type, so a later one replaces an earlier one.
 */
#include "framework/screendata/RegionData.h"

#include "framework/evt/Events.h"

namespace framework {

RegionData::RegionData(const ItemNode& node) : AlignableData(node) {
    _alpha = readNumber(node, "alpha", 0);
    _color = readColor(node, "color", 0xFF0000);
    if (auto c = node.find("callback")) bind(EventData(std::string(*c), Events::TRIGGERED));
    if (auto p = node.find("press")) bind(EventData(std::string(*p), Events::EVT_PRESS));
    // Read after the attributes, so an events child of the same type overrides callback or press.
    for (const auto& ev : node.node().children("events")) bind(EventData(ev));
    parse(node);
}

void RegionData::bind(EventData ev) {
    ++_numEvents;
    _events.insert_or_assign(ev.eventType(), std::move(ev));
}

}  // namespace framework
