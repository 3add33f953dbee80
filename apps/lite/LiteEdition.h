#pragma once
// The Lite edition: the first five games, entry object DocAndroidLite.
#include "story/Edition.h"

namespace story {

Edition liteEdition();

}  // namespace story
