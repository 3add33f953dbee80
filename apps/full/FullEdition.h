#pragma once
// The full edition: every game, entry object DocAndroidFull.
#include "story/Edition.h"

namespace story {

Edition fullEdition();

}  // namespace story
