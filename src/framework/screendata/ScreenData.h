#pragma once
// The parsed description of one screen: its id and class name, background, one table of items per kind
// keyed by item id, the sounds that start by themselves and the looped sounds that may carry over.
// Read once at start-up and shared by every visit to the screen.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/XMLHandler.h"
#include "framework/screendata/AnimData.h"
#include "framework/screendata/AtlasData.h"
#include "framework/screendata/AudioData.h"
#include "framework/screendata/BgData.h"
#include "framework/screendata/BtnData.h"
#include "framework/screendata/CustomData.h"
#include "framework/screendata/DescriptionCache.h"
#include "framework/screendata/FontData.h"
#include "framework/screendata/ImageData.h"
#include "framework/screendata/ItemMap.h"
#include "framework/screendata/RegionData.h"
#include "framework/screendata/SkeletonData.h"
#include "framework/screendata/TransitionData.h"
#include "framework/screendata/TxtData.h"
#include "framework/screendata/TxtInputData.h"

namespace framework {

class ScreenData : public XMLHandler {
public:
    ScreenData();

    const std::string& screenId() const { return _screenId; }
    const std::string& screenType() const { return _screenType; }
    bool showLayoutInfo() const { return _showLayoutInfo; }
    const std::shared_ptr<BgData>& bg() const { return _bg; }  // always present
    const ItemMap<ImageData>& images() const { return _images; }
    const ItemMap<AnimData>& animations() const { return _animations; }
    const ItemMap<SkeletonData>& skeletons() const { return _skeletons; }
    const ItemMap<TxtData>& textfields() const { return _textfields; }
    const ItemMap<TxtInputData>& inputFields() const { return _inputFields; }
    const ItemMap<BtnData>& buttonData() const { return _buttonData; }
    const ItemMap<RegionData>& regions() const { return _regions; }
    const ItemMap<AtlasData>& textureAtlases() const { return _textureAtlases; }
    const ItemMap<TransitionData>& transitions() const { return _transitions; }
    const ItemMap<FontData>& fonts() const { return _fonts; }
    const ItemMap<CustomData>& customData() const { return _customData; }
    const ItemMap<AudioData>& audio() const { return _audio; }
    const std::map<std::string, std::string>& stringData() const { return _stringData; }
    const std::vector<std::shared_ptr<AudioData>>& autoPlaySnd() const { return _autoPlaySnd; }  // in document order
    // Audio id -> file path of every looped sound; the loader of the next navigation prunes it in place.
    std::map<std::string, std::string>& carryOverLoops() { return _carryOverLoops; }
    const std::map<std::string, std::string>& carryOverLoops() const { return _carryOverLoops; }
    const std::shared_ptr<kit::XmlDocument>& xData() const { return _xData; }
    const std::string& screenXmlPath() const { return _sPath; }
    // True when the whole description was read; false after a failure part-way (the tables after the
    // failure are empty).
    bool complete() const { return _complete; }

    // The images in the order they are built (by nID).
    std::vector<std::shared_ptr<ImageData>> imagesInOrder() const { return inDocumentOrder(_images); }
    // Any table's items in document order (by nID).
    template <typename T>
    static std::vector<std::shared_ptr<T>> inDocumentOrder(const ItemMap<T>& items);

    // Puts back an entry for every looped sound; the screen base calls it first whenever it builds.
    void restore();

    std::string lastScreenId;  // the screen that led here, written by the screen manager

    // The atlas and font descriptions to read through (the manifest shares one set among all its
    // screens); without it each reading of the description reads them anew.
    void shareDescriptions(std::shared_ptr<DescriptionCache> descriptions);

protected:
    void readData(const std::shared_ptr<kit::XmlDocument>& doc) override;

private:
    template <typename T>
    ItemMap<T> readSection(const kit::XmlNode& root, const char* name) const;
    void scanAudio();
    void clear();

    std::string _screenId, _screenType;
    bool _showLayoutInfo = false;
    bool _complete = false;
    std::shared_ptr<BgData> _bg;
    ItemMap<ImageData> _images;
    ItemMap<AnimData> _animations;
    ItemMap<SkeletonData> _skeletons;
    ItemMap<TxtData> _textfields;
    ItemMap<TxtInputData> _inputFields;
    ItemMap<BtnData> _buttonData;
    ItemMap<RegionData> _regions;
    ItemMap<AtlasData> _textureAtlases;
    ItemMap<TransitionData> _transitions;
    ItemMap<FontData> _fonts;
    ItemMap<CustomData> _customData;
    ItemMap<AudioData> _audio;
    std::map<std::string, std::string> _stringData;
    std::vector<std::shared_ptr<AudioData>> _autoPlaySnd;
    std::map<std::string, std::string> _carryOverLoops;
    std::shared_ptr<kit::XmlDocument> _xData;
    std::shared_ptr<DescriptionCache> _sharedDescriptions;
    std::shared_ptr<DescriptionCache> _descriptions;  // those of the reading under way
};

template <typename T>
std::vector<std::shared_ptr<T>> ScreenData::inDocumentOrder(const ItemMap<T>& items) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(items.size());
    for (const auto& [id, item] : items) out.push_back(item);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->nID < b->nID; });
    return out;
}

}  // namespace framework
