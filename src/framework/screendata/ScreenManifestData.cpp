/*
 * Reads the manifest, loads each accepted entry's screen description at once and settles which
 * screen runs first. All descriptions of one reading share a single description cache. An entry
 * with a refused path is skipped and cannot become the first screen.
 */
#include "framework/screendata/ScreenManifestData.h"

#include <stdexcept>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

std::shared_ptr<ScreenData> ScreenManifestData::screen(const std::string& id) const {
    auto it = _dScreenData.find(id);
    return it == _dScreenData.end() ? nullptr : it->second;
}

void ScreenManifestData::readData(const std::shared_ptr<kit::XmlDocument>& doc) {
    const kit::XmlNode root = doc->root();
    if (auto p = root.attributeOpt("screens")) {
        _sPackage = *p;
        _bHasPackage = true;
    }
    _bStats = root.attribute("stats") == "true";
    _dScreenData.clear();
    _vOrdered.clear();
    _descriptions = std::make_shared<DescriptionCache>();

    std::string first;
    bool firstTaken = false;
    for (const auto& entry : root.children()) {
        const std::string file = entry.text();
        if (!Assets::isSafePath(file)) {
            kit::trace("ScreenMgr > refused manifest entry outside the asset folder: ", file);
            continue;
        }
        auto data = std::make_shared<ScreenData>();
        // Has to come before the load, because the description picks its cache while being read.
        data->shareDescriptions(_descriptions);
        data->synchronousLoadXML(Statics::SCREEN_XML_FOLDER + file);
        // The key is the id found in the description, not the manifest's file name.
        _dScreenData[data->screenId()] = data;
        _vOrdered.push_back(data);
        if (!firstTaken) {
            first = data->screenId();
            firstTaken = true;
        }
        // Outside release builds the last entry marked for loading wins: with A, B and C listed
        // and B and C marked, C starts; a release build starts A.
        if (!AppData::inst().releaseBuild && entry.attribute("load") == "true") first = data->screenId();
    }
    kit::trace("ScreenMgr first screen id: ", first);
    // Also reached when no entry was accepted, or when the chosen description has no id.
    if (first.empty()) throw std::runtime_error("ERROR - null screen id!");
    _sFirstScreen = first;
}

}  // namespace framework
