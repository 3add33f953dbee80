/*
 * Loads a font's description during construction and takes the page image name from it; a refused
 * path or failed load returns early with the later members empty.
 */
#include "framework/screendata/FontData.h"

#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

FontData::FontData(const ItemNode& node) : DataItemBase(node) {
    parse(node);
    const std::string path = readPath(node.text());
    if (_pathRefused) return;
    _xmlPath = Statics::FONT_FOLDER + path;
    _xml = loadXMLFile(node, _xmlPath);
    if (!_xml) return;
    _gfx = _xml->root().child("pages").child("page").attribute("file");
    // The page name comes from inside the font file, so it gets its own check; a refusal here only
    // empties the name and keeps the font.
    if (!Assets::isSafePath(_gfx)) {
        kit::trace("DataItemBase ", _itemId, " > refused path outside the asset folder: ", _gfx);
        _gfx.clear();
    }
}

}  // namespace framework
