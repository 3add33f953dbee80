#pragma once
// One event binding of a touch region: an event type and the name of the handler it runs.
#include <string>

#include "kit/xml/XmlNode.h"

namespace framework {

class EventData {
public:
    static inline const std::string DEFAULT_TYPE = "triggered";
    explicit EventData(const kit::XmlNode& eventsElement);  // type from "type" (default "triggered"), handler from the text
    explicit EventData(std::string selector, std::string type = DEFAULT_TYPE);
    const std::string& eventType() const { return _eventType; }
    const std::string& eventSelector() const { return _eventSelector; }

private:
    std::string _eventType, _eventSelector;
};

}  // namespace framework
