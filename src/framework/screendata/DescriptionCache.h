#pragma once
// The atlas and font descriptions of one reading of the manifest: each file is read and parsed once and
// the parsed document is shared by every screen description that names it, and kept for every build.
#include <map>
#include <memory>
#include <string>

#include "kit/xml/XmlDocument.h"

namespace framework {

class DescriptionCache {
public:
    // The parsed file below the asset folder; none when it is refused, unreadable or malformed (the
    // caller logs it, each time it asks). A file is read only at its first request.
    std::shared_ptr<const kit::XmlDocument> document(const std::string& path);
    static std::shared_ptr<const kit::XmlDocument> read(const std::string& path);  // uncached

private:
    std::map<std::string, std::shared_ptr<const kit::XmlDocument>, std::less<>> _documents;
};

}  // namespace framework
