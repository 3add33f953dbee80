/*
 * Loads XML files and keeps the parsed documents by path, so that repeated requests share one
 * object.
 */
#include "framework/screendata/DescriptionCache.h"

#include "framework/app/Assets.h"

namespace framework {

std::shared_ptr<const kit::XmlDocument> DescriptionCache::read(const std::string& path) {
    auto doc = std::make_shared<kit::XmlDocument>();
    if (!Assets::synchronousLoadXML(path, *doc)) return nullptr;
    return doc;
}

std::shared_ptr<const kit::XmlDocument> DescriptionCache::document(const std::string& path) {
    auto it = _documents.find(path);
    // A failed read is stored as null too, so later requests get null without another attempt.
    if (it == _documents.end()) it = _documents.emplace(path, read(path)).first;
    return it->second;
}

}  // namespace framework
