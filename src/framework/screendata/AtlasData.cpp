#include "framework/screendata/AtlasData.h"

#include "framework/app/Statics.h"
#include "framework/screendata/GfxPath.h"
#include "kit/runtime/Log.h"

namespace framework {

AtlasData::AtlasData(const ItemNode& node) : DataItemBase(node) {
    _isClip = readFlag(node, "clip", false);
    const std::string text = node.text();
    if (_isClip) {
        _gfx = text;
        return;
    }
    const std::string path = readPath(text);
    if (_pathRefused) return;  // dropped by the description reader, never read
    _xmlPath = GfxPath::setPath(Statics::GFX_FOLDER + path);
    _textureScale = GfxPath::variantScale(_xmlPath);
    _xml = loadXMLFile(node, _xmlPath);
    if (!_xml) throw AtlasDataError();
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const auto imagePath = _xml->root().attributeOpt("imagePath");
    if (!imagePath || imagePath->empty()) kit::trace("AtlasData ", _itemId, " > no imagePath in ", _xmlPath);
    // The image is named by a file of its own; it must stay below the asset folder too.
    _gfx = readPath(folder + imagePath.value_or(""));
}

}  // namespace framework
