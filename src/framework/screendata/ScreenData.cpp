/*
 * Turns one screen's XML into lookup tables in a single pass through readData. Each table comes
 * from readSection, which numbers the items and drops those whose path was refused; scanAudio then
 * derives the two sound collections from the finished audio table. Shared descriptions have to be
 * handed over before the document is read, and the complete flag is raised last.
 */
#include "framework/screendata/ScreenData.h"

namespace framework {

ScreenData::ScreenData() : _bg(std::make_shared<BgData>(std::vector<kit::XmlNode>{})) {}

void ScreenData::shareDescriptions(std::shared_ptr<DescriptionCache> descriptions) {
    _sharedDescriptions = std::move(descriptions);
}

template <typename T>
ItemMap<T> ScreenData::readSection(const kit::XmlNode& root, const char* name) const {
    std::vector<std::shared_ptr<T>> entries;
    const auto sections = root.children(name);
    // One counter over every node of every occurrence of the section, comments included, so that
    // repeated sections read as one and comments never change the order of the items.
    int counter = 0;
    for (const auto& section : sections) {
        const auto nodes = section.nodes();
        entries.reserve(entries.size() + nodes.size());
        for (const auto& node : nodes) {
            // The number is taken before anything is skipped: an item, a comment and another item
            // take 0, 1 and 2, so the items hold 0 and 2. The gap does not affect sorting by nID.
            const int n = counter++;
            if (!node.isElement()) continue;
            auto item = std::make_shared<T>(ItemNode(node, _descriptions.get()));
            // Dropped before the table is built, so a refused item cannot displace an earlier one
            // with the same id.
            if (item->pathRefused()) continue;
            item->nID = n;
            item->screen = _screenId;
            entries.push_back(std::move(item));
        }
    }
    return ItemMap<T>(std::move(entries));
}

void ScreenData::readData(const std::shared_ptr<kit::XmlDocument>& doc) {
    // A second reading starts from nothing, and the complete flag stays false if a later step
    // throws.
    clear();
    _descriptions = _sharedDescriptions ? _sharedDescriptions : std::make_shared<DescriptionCache>();
    _xData = doc;
    const kit::XmlNode root = doc->root();
    _screenId = root.attribute("id");
    _showLayoutInfo = root.attribute("layout") == "true";
    _screenType = root.child("type").text();
    // Texts of repeated sections go into one map; for a repeated id the last text stays.
    for (const auto& s : root.children("string_data"))
        for (const auto& e : s.children()) _stringData[e.attribute("id")] = e.text();
    _bg = std::make_shared<BgData>(root.children("bg"));

    // Each table is assigned only once its section is read whole: a failure part-way (an unreadable
    // atlas description) leaves that table and every later one empty.
    _images = readSection<ImageData>(root, "images");
    _animations = readSection<AnimData>(root, "animations");
    _skeletons = readSection<SkeletonData>(root, "skeletons");
    _textfields = readSection<TxtData>(root, "fields");
    _inputFields = readSection<TxtInputData>(root, "inputfields");
    _buttonData = readSection<BtnData>(root, "btns");
    _regions = readSection<RegionData>(root, "regions");
    _textureAtlases = readSection<AtlasData>(root, "textures");
    _transitions = readSection<TransitionData>(root, "transitions");
    _fonts = readSection<FontData>(root, "fonts");
    _customData = readSection<CustomData>(root, "custom_data");
    _audio = readSection<AudioData>(root, "audio");
    scanAudio();
    _complete = true;
}

// Leaves the shared descriptions and lastScreenId alone: both are set from outside, and readData
// needs the former right after this call.
void ScreenData::clear() {
    _complete = false;
    _screenId.clear();
    _screenType.clear();
    _showLayoutInfo = false;
    _bg = std::make_shared<BgData>(std::vector<kit::XmlNode>{});
    _images.clear();
    _animations.clear();
    _skeletons.clear();
    _textfields.clear();
    _inputFields.clear();
    _buttonData.clear();
    _regions.clear();
    _textureAtlases.clear();
    _transitions.clear();
    _fonts.clear();
    _customData.clear();
    _audio.clear();
    _stringData.clear();
    _autoPlaySnd.clear();
    _carryOverLoops.clear();
    _xData.reset();
}

void ScreenData::scanAudio() {
    _autoPlaySnd.clear();
    _carryOverLoops.clear();
    // The table itself is sorted by id, so the walk goes by nID to keep the autoplay list in
    // document order.
    for (const auto& item : inDocumentOrder(_audio)) {
        if (item->autoplay()) _autoPlaySnd.push_back(item);
        if (item->looped()) _carryOverLoops[item->itemId()] = item->filePath();
    }
}

// Undoes pruning of the carry-over map from the audio table, without reading the XML again;
// repeating the call gives the same result.
void ScreenData::restore() {
    for (const auto& [id, item] : _audio)
        if (item->looped()) _carryOverLoops[id] = item->filePath();
}


}  // namespace framework
