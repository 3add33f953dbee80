/*
 * Throws the failed lookup's exception from one function shared by all ItemMap instantiations.
 */
#include "framework/screendata/ItemMap.h"

#include <stdexcept>

namespace framework {

void throwNoItem(std::string_view id) {
    std::string what = "ItemMap::at: no item ";
    what += id;
    throw std::out_of_range(what);
}

}  // namespace framework
