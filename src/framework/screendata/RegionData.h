#pragma once
// A touch region of a description: a rectangle, invisible by default, with its event bindings.
#include <cstdint>
#include <map>
#include <string>

#include "framework/screendata/AlignableData.h"
#include "framework/screendata/EventData.h"

namespace framework {

class RegionData : public AlignableData {
public:
    explicit RegionData(const ItemNode& node);
    const std::string& regionId() const { return _itemId; }
    double alpha() const { return _alpha; }
    std::uint32_t color() const { return _color; }
    const std::map<std::string, EventData>& events() const { return _events; }  // by event type
    int numEvents() const { return _numEvents; }  // every binding read, replaced ones included
    bool hasEvents() const { return _numEvents > 0; }

private:
    void bind(EventData ev);
    double _alpha = 0;
    std::uint32_t _color = 0xFF0000;
    std::map<std::string, EventData> _events;
    int _numEvents = 0;
};

}  // namespace framework
