/*
 * Builds a binding from an events element, falling back to the default type, or from strings moved
 * into place.
 */
#include "framework/screendata/EventData.h"

namespace framework {

EventData::EventData(const kit::XmlNode& eventsElement)
    : _eventType(eventsElement.attributeOpt("type").value_or(DEFAULT_TYPE)), _eventSelector(eventsElement.text()) {}

EventData::EventData(std::string selector, std::string type)
    : _eventType(std::move(type)), _eventSelector(std::move(selector)) {}

}  // namespace framework
