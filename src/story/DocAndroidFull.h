#pragma once
// The full edition's entry object: the Lite start-up with the fifteen games' folder and LITE off.
#include "story/DocAndroidLite.h"

namespace story {

class DocAndroidFull : public DocAndroidLite {
public:
    static inline const std::string FULL_ASSET_FOLDER = "assets_android/";
    using DocAndroidLite::DocAndroidLite;

protected:
    bool lite() const override { return false; }
    std::string assetFolder() const override { return FULL_ASSET_FOLDER; }
};

}  // namespace story
