/*
 * Fills a transition from its attributes, passing fallbacks for colour, speed and delay; without a
 * type attribute the type keeps its initial value.
 */
#include "framework/screendata/TransitionData.h"

namespace framework {

TransitionData::TransitionData(const ItemNode& node) : DataItemBase(node) {
    _targetScreen = node.attribute("target");
    if (auto t = node.find("type")) _transitionType = *t;
    _color = readColor(node, "color", 0);
    _speed = readWholeNumber(node, "speed", 0.2);
    _delay = readWholeNumber(node, "delay", 0);
    parse(node);
}

}  // namespace framework
