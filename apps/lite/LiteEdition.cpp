/*
 * Describes this edition as data plus a deferred factory: no DocAndroidLite exists until makeEntry
 * is called with a runtime, whose shared pointer moves into create.
 */
#include "LiteEdition.h"

#include "framework/StartupAndroid.h"
#include "story/DocAndroidLite.h"

namespace story {

Edition liteEdition() {
    Edition e;
    e.name = "lite";
    e.assetFolder = DocAndroidLite::ASSET_FOLDER;
    e.makeEntry = [](std::shared_ptr<kit::Runtime> runtime, const EditionOptions& options) {
        return std::static_pointer_cast<framework::StartupAndroid>(
            framework::StartupAndroid::create<DocAndroidLite>(std::move(runtime), options));
    };
    return e;
}

}  // namespace story
