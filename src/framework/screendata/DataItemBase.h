#pragma once
// The base of every description item record: its id, the build switches "load" and "hidden", its place
// in its section, and the value readers every record uses (flags, numbers, colours, paths).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/screendata/ItemNode.h"
#include "kit/xml/XmlDocument.h"

namespace framework {

class DataItemBase {
public:
    explicit DataItemBase(const ItemNode& node);
    virtual ~DataItemBase() = default;

    const std::string& itemId() const { return _itemId; }
    const std::string& id() const { return _itemId; }
    bool load() const { return _load; }      // false: the item is not built
    bool hidden() const { return _hidden; }  // true: built invisible
    // A file path of the item would leave the asset folder; the description reader drops such items.
    bool pathRefused() const { return _pathRefused; }

    int nID = 0;         // position in its section, comments counted (set by the description reader)
    std::string screen;  // id of the description it belongs to (set by the description reader)

    // Value rules shared by the records and by CustomData.
    static std::optional<double> leadingNumber(std::string_view text);  // the number at the start
    static std::optional<double> wholeNumber(std::string_view text);    // the whole text as a number
    static std::optional<long long> leadingInt(std::string_view text);  // decimal or 0x hex at the start
    static std::optional<std::uint32_t> wholeColor(std::string_view text);  // decimal or 0x hex

protected:
    // From an "id" the record gathered itself (empty when absent).
    explicit DataItemBase(const ItemNode::Found& id);

    void parse(const ItemNode& node);  // reads "hidden" and "load"
    void parse(std::optional<std::string_view> hidden, std::optional<std::string_view> load);  // as gathered

    // Each reader gives the default for an absent attribute; a present value that is not a number is
    // logged with the item and the attribute and also gives the default.
    bool readFlag(const ItemNode& node, std::string_view name, bool def) const;
    double readNumber(const ItemNode& node, std::string_view name, double def) const;
    double readWholeNumber(const ItemNode& node, std::string_view name, double def) const;
    int readInt(const ItemNode& node, std::string_view name, int def) const;
    std::uint32_t readColor(const ItemNode& node, std::string_view name, std::uint32_t def) const;
    std::uint32_t readLeadingColor(const ItemNode& node, std::string_view name, std::uint32_t def) const;
    // The same rules on a value already found (none: absent); name is the attribute's, for the log.
    static bool readFlag(std::optional<std::string_view> value, bool def) { return value ? *value == "true" : def; }
    double readNumber(std::optional<std::string_view> value, std::string_view name, double def) const;
    int readInt(std::optional<std::string_view> value, std::string_view name, int def) const;
    double readWholeNumber(std::optional<std::string_view> value, std::string_view name, double def) const;
    // A position or size: the leading number, or that many hundredths of the stage width (horizontal) or
    // height when the text ends in "%".
    double positionValue(std::string_view text, std::string_view name, double def, bool horizontal) const;
    // A file path below the asset folder; a path that would leave it marks the item refused.
    std::string readPath(std::string_view text);

    // An XML file below the asset folder, from the run's shared descriptions when the item has them (read
    // once for all items that name it); logs "DataItemBase <id> error loading XML file <path>" when it
    // cannot be read or parsed.
    std::shared_ptr<const kit::XmlDocument> loadXMLFile(const ItemNode& node, const std::string& path) const;

    void notANumber(std::string_view name, std::string_view value, double def) const;

    std::string _itemId;
    bool _load = true;
    bool _hidden = false;
    bool _pathRefused = false;
};

}  // namespace framework
