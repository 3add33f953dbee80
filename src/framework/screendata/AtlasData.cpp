#include "framework/screendata/AtlasData.h"

#include "framework/app/Statics.h"
#include "framework/screendata/GfxPath.h"

namespace framework {

AtlasData::AtlasData(const kit::XmlNode& node) : DataItemBase(node) {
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
    _xml = loadXMLFile(_xmlPath);
    if (!_xml) throw AtlasDataError();
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    _gfx = folder + _xml->root().attribute("imagePath");
}

}  // namespace framework
