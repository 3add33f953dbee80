#pragma once
// Reads one XML file below the asset folder synchronously and hands the document to readData; the base
// of the screen descriptions and the manifest reader.
#include <memory>
#include <string>

#include "kit/core/EventDispatcher.h"
#include "kit/xml/XmlDocument.h"

namespace framework {

class XMLHandler : public kit::EventDispatcher {
public:
    static inline const std::string EVT_XML_LOADED = "onXmlLoaded";

    // Reads, parses, calls readData and sends "onXmlLoaded". Any failure on the way (a refused path, no
    // file, malformed XML, an error thrown by readData) logs "XMLHandler > load error for " and the path,
    // then the reason, and gives false; what readData filled in before the failure stays.
    bool synchronousLoadXML(const std::string& path);

    bool loaded() const { return _bLoaded; }           // set once the file was read, even if parsing failed
    const std::string& path() const { return _sPath; }
    const std::string& lastError() const { return _sError; }  // empty after a good read

protected:
    // Interprets the document; the base writes its text to the log. Throwing ends the read as a failure.
    virtual void readData(const std::shared_ptr<kit::XmlDocument>& doc);
    void debug(const std::string& text);

    std::string _sPath;
    bool _bLoaded = false;

private:
    std::string _sError;
};

}  // namespace framework
