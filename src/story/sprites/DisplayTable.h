#pragma once
// The screen's built items by id as the shell's sprites borrow them: any table of display objects (pictures,
// buttons) seen as plain display objects. The screen keeps owning them; borrowers only re-parent them.
#include <map>
#include <memory>
#include <string>

#include "kit/display/DisplayObject.h"

namespace story {

using DisplayTable = std::map<std::string, std::shared_ptr<kit::DisplayObject>>;

template <class T>
DisplayTable toDisplayTable(const std::map<std::string, std::shared_ptr<T>>& items) {
    DisplayTable out;
    for (const auto& [id, item] : items)
        if (item) out.emplace(id, item);
    return out;
}

// The item of that id, or null.
inline std::shared_ptr<kit::DisplayObject> findItem(const DisplayTable& items, const std::string& id) {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}

}  // namespace story
