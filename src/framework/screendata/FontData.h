#pragma once
// A bitmap font of a description: its font description below "font/", read at once, and its page image.
#include <memory>
#include <string>

#include "framework/screendata/DataItemBase.h"

namespace framework {

class FontData : public DataItemBase {
public:
    explicit FontData(const ItemNode& node);
    const std::string& xmlPath() const { return _xmlPath; }  // "font/" + text
    const std::shared_ptr<const kit::XmlDocument>& xml() const { return _xml; }  // none when unreadable
    const std::string& gfx() const { return _gfx; }  // first page's "file", below "font/"; empty when unreadable

private:
    std::string _xmlPath, _gfx;
    std::shared_ptr<const kit::XmlDocument> _xml;
};

}  // namespace framework
