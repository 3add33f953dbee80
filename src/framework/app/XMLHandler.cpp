/*
 * Loads one document, passes it to the overridable readData and then tells the listeners. The
 * dispatch is inside the try as well, so a standard exception that comes out of it also makes the
 * load fail.
 */
#include "framework/app/XMLHandler.h"

#include <stdexcept>

#include "framework/app/Assets.h"
#include "kit/runtime/Log.h"

namespace framework {

bool XMLHandler::synchronousLoadXML(const std::string& path) {
    _sPath = path;
    _sError.clear();
    try {
        auto doc = std::make_shared<kit::XmlDocument>();
        auto result = Assets::synchronousLoadXML(path, *doc);
        if (result.unreadable) throw std::runtime_error("cannot read " + path);
        // Set before the parse result is checked and not cleared by a later call, so it does not
        // tell whether the latest read succeeded; the return value does.
        _bLoaded = true;
        if (!result)
            throw std::runtime_error("XML error at offset " + std::to_string(result.offset) + ": " + result.description);
        readData(doc);
        dispatchEventWith(EVT_XML_LOADED);
        return true;
    } catch (const std::exception& e) {
        _sError = e.what();
        kit::trace("XMLHandler > load error for ", path);
        kit::trace(_sError);
        return false;
    }
}

void XMLHandler::readData(const std::shared_ptr<kit::XmlDocument>& doc) { debug(doc->toString()); }

void XMLHandler::debug(const std::string& text) { kit::trace(text); }

}  // namespace framework
