#pragma once
// The screen manifest: where screen classes are looked up, whether the statistics overlay shows, and
// every screen description of the application, read once, in the manifest's order (the first runs first).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/XMLHandler.h"
#include "framework/screendata/ScreenData.h"

namespace framework {

class ScreenManifestData : public XMLHandler {
public:
    static inline const std::string MANIFEST_FILE = "_screen_manifest.xml";

    // The root "screens" attribute, empty when the manifest names none.
    const std::string& screensPackage() const { return _sPackage; }
    bool hasScreensPackage() const { return _bHasPackage; }
    bool showStats() const { return _bStats; }  // root "stats" exactly "true"
    const std::string& firstScreen() const { return _sFirstScreen; }
    // Every description by screen id; a description that failed is entered with what was read.
    const std::map<std::string, std::shared_ptr<ScreenData>>& screens() const { return _dScreenData; }
    std::shared_ptr<ScreenData> screen(const std::string& id) const;
    // The descriptions in manifest order (a later one with an id already listed replaces it in screens()).
    const std::vector<std::shared_ptr<ScreenData>>& ordered() const { return _vOrdered; }

protected:
    void readData(const std::shared_ptr<kit::XmlDocument>& doc) override;

private:
    std::string _sPackage;
    bool _bHasPackage = false;
    bool _bStats = false;
    std::string _sFirstScreen;
    std::map<std::string, std::shared_ptr<ScreenData>> _dScreenData;
    std::vector<std::shared_ptr<ScreenData>> _vOrdered;
    std::shared_ptr<DescriptionCache> _descriptions;  // the atlas and font descriptions, each read once
};

}  // namespace framework
