/*
 * Builds an event, moving the given type and data in.
 */
#include "kit/core/Event.h"

namespace kit {

Event::Event(std::string type, bool bubbles, std::any data)
    : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}

}  // namespace kit
