/*
 * Fills in an Edition record with a name, an asset folder and a factory lambda that builds
 * DocAndroidFull when called and returns its StartupAndroid base.
 */
#include "FullEdition.h"

#include "framework/StartupAndroid.h"
#include "story/DocAndroidFull.h"

namespace story {

Edition fullEdition() {
    Edition e;
    e.name = "full";
    e.assetFolder = DocAndroidFull::FULL_ASSET_FOLDER;
    e.makeEntry = [](std::shared_ptr<kit::Runtime> runtime, const EditionOptions& options) {
        return std::static_pointer_cast<framework::StartupAndroid>(
            framework::StartupAndroid::create<DocAndroidFull>(std::move(runtime), options));
    };
    return e;
}

}  // namespace story
