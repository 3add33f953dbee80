/*
 * Holds the text rules by which item records read their values. Small parsers find the sign,
 * digits and exponent; the static functions trim the text and accept either a value at its start
 * or only a whole one; the readers look an attribute up, fall back to the default and log text
 * that does not parse. Paths differ: a refused one comes back empty and marks the item. "load" and
 * "hidden" are read only when a derived constructor calls parse.
 */
#include "framework/screendata/DataItemBase.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/screendata/DescriptionCache.h"
#include "kit/runtime/Log.h"

namespace framework {

namespace {

bool isWs(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimWs(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isWs(s[b])) ++b;
    while (e > b && isWs(s[e - 1])) --e;
    // Text made only of white space ends with b equal to e and gives an empty view.
    return s.substr(b, e - b);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the decimal number at the start of s (sign, digits, fraction, exponent); 0 when none.
std::size_t numberPrefix(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    // Digits may stand on either side of the point, so "5." and ".5" both count in full.
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    }
    // A sign or a point alone is no number.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is scanned with a separate index and taken only if it has digits: "3em"
        // gives length 1 and "3e2" gives length 3.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && isDigit(s[j])) { ++j; ++expDigits; }
        if (expDigits > 0) i = j;
    }
    return i;
}

// Digits with at most one point and at most 15 digits in all: the whole digits over a power of ten, both
// exact in a double, so the one rounding of the division gives the nearest double, as from_chars does.
std::optional<double> shortDecimal(std::string_view s) {
    static constexpr double POW10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    int count = 0, fraction = -1;
    for (char c : s) {
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        // Besides letters, this refuses a second point and a sign, so callers strip the sign
        // first. Leading zeros count towards the 15 digits, which also keeps the fraction within
        // POW10.
        if (!isDigit(c) || ++count > 15) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction >= 0) ++fraction;
    }
    if (count == 0) return std::nullopt;
    // For "12.5" digits is 125 and fraction is 1, so 125 / 10 gives 12.5. Without a point fraction
    // stays -1 and the divisor is 1.
    return static_cast<double>(digits) / POW10[fraction < 0 ? 0 : fraction];
}

std::optional<double> toDouble(std::string_view s) {
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading "+" and shortDecimal
    // accepts neither sign.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (auto v = shortDecimal(s)) return negative ? -*v : *v;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover characters or a value out of range, such as "1e999", give none, which the readers
    // turn into their default.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -v : v;
}

// The integer at the start of s: optional sign, then "0x" and hex digits, or decimal digits. Sets used to
// the characters taken.
std::optional<long long> intPrefix(std::string_view s, std::size_t& used) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    // "0x" counts as a prefix only when a hex digit follows. Otherwise the decimal branch reads
    // the "0" and stops at the x, with used at 1.
    if (i + 2 <= s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() && isHex(s[i + 2])) {
        base = 16;
        i += 2;
    }
    std::size_t start = i;
    while (i < s.size() && (base == 16 ? isHex(s[i]) : isDigit(s[i]))) ++i;
    if (i == start) return std::nullopt;
    unsigned long long v = 0;
    auto r = std::from_chars(s.data() + start, s.data() + i, v, base);
    if (r.ec != std::errc()) return std::nullopt;
    // Digits past the range of long long are no integer here: they would wrap round to the other sign.
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The negative side reaches one further, so the smallest long long is still accepted.
    if (v > largest + (negative ? 1 : 0)) return std::nullopt;
    used = i;
    // Subtracting as unsigned avoids the overflow that negating the smallest long long would
    // cause.
    return negative ? static_cast<long long>(0ull - v) : static_cast<long long>(v);
}

}  // namespace

DataItemBase::DataItemBase(const ItemNode& node) : _itemId(node.attribute("id")) {}

DataItemBase::DataItemBase(const ItemNode::Found& id) {
    if (id) _itemId = id.value();
}

// "12px" gives 12 and "px12" gives none.
std::optional<double> DataItemBase::leadingNumber(std::string_view text) {
    text = trimWs(text);
    std::size_t n = numberPrefix(text);
    if (n == 0) return std::nullopt;
    return toDouble(text.substr(0, n));
}

std::optional<double> DataItemBase::wholeNumber(std::string_view text) {
    text = trimWs(text);
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    auto hex = intPrefix(text, used);
    if (hex && used == text.size() && text.find_first_of("xX") != std::string_view::npos)
        return static_cast<double>(*hex);
    // A shorter prefix means trailing text: in "5px" it covers 1 of 3 characters, so the value is
    // refused.
    if (numberPrefix(text) != text.size()) return std::nullopt;
    return toDouble(text);
}

std::optional<long long> DataItemBase::leadingInt(std::string_view text) {
    std::size_t used = 0;
    return intPrefix(trimWs(text), used);
}

std::optional<std::uint32_t> DataItemBase::wholeColor(std::string_view text) {
    text = trimWs(text);
    std::size_t used = 0;
    auto v = intPrefix(text, used);
    // Trailing text makes the colour invalid, unlike in readLeadingColor.
    if (!v || used != text.size()) return std::nullopt;
    return static_cast<std::uint32_t>(*v);
}

void DataItemBase::parse(const ItemNode& node) { parse(node.find("hidden"), node.find("load")); }

void DataItemBase::parse(std::optional<std::string_view> hidden, std::optional<std::string_view> load) {
    // The current value is the default, so an absent attribute changes nothing.
    _hidden = readFlag(hidden, _hidden);
    _load = readFlag(load, _load);
}

// A present value other than exactly "true" is false, even when def is true, and is not logged.
bool DataItemBase::readFlag(const ItemNode& node, std::string_view name, bool def) const {
    return readFlag(node.find(name), def);
}

void DataItemBase::notANumber(std::string_view name, std::string_view value, double def) const {
    kit::trace("DataItemBase ", _itemId, " > \"", name, "\" is not a number: \"", value, "\", using ", def);
}

double DataItemBase::readNumber(const ItemNode& node, std::string_view name, double def) const {
    return readNumber(node.find(name), name, def);
}

double DataItemBase::readNumber(std::optional<std::string_view> v, std::string_view name, double def) const {
    if (!v) return def;
    if (auto n = leadingNumber(*v)) return *n;
    notANumber(name, *v, def);
    return def;
}

double DataItemBase::readWholeNumber(const ItemNode& node, std::string_view name, double def) const {
    return readWholeNumber(node.find(name), name, def);
}

double DataItemBase::readWholeNumber(std::optional<std::string_view> v, std::string_view name, double def) const {
    if (!v) return def;
    if (auto n = wholeNumber(*v)) return *n;
    notANumber(name, *v, def);
    return def;
}

int DataItemBase::readInt(const ItemNode& node, std::string_view name, int def) const {
    return readInt(node.find(name), name, def);
}

int DataItemBase::readInt(std::optional<std::string_view> v, std::string_view name, int def) const {
    if (!v) return def;
    if (auto n = leadingInt(*v)) return static_cast<int>(*n);
    notANumber(name, *v, def);
    return def;
}

std::uint32_t DataItemBase::readColor(const ItemNode& node, std::string_view name, std::uint32_t def) const {
    auto v = node.find(name);
    if (!v) return def;
    if (auto n = wholeColor(*v)) return *n;
    notANumber(name, *v, def);
    return def;
}

// Differs from readColor in accepting text after the number: "0xFF00zz" gives 0xFF00 here but the
// default there.
std::uint32_t DataItemBase::readLeadingColor(const ItemNode& node, std::string_view name, std::uint32_t def) const {
    auto v = node.find(name);
    if (!v) return def;
    if (auto n = leadingInt(*v)) return static_cast<std::uint32_t>(*n);
    notANumber(name, *v, def);
    return def;
}

double DataItemBase::positionValue(std::string_view text, std::string_view name, double def, bool horizontal) const {
    // Most positions are short plain decimals ("-790", "12.5"): read at once.
    if (!text.empty() && text.size() <= 16 && text.back() != '%') {
        const bool negative = text.front() == '-';
        // The sign is cut off for shortDecimal and put back after: "-790" is read as 790 and
        // negated. Text it refuses, such as "12px" or one with spaces, falls through to the slower
        // path below.
        if (auto v = shortDecimal(negative || text.front() == '+' ? text.substr(1) : text)) return negative ? -*v : *v;
    }
    auto n = leadingNumber(text);
    if (!n) {
        notANumber(name, text, def);
        return def;
    }
    // Trimmed again so that a "%" followed by spaces is still seen.
    std::string_view t = trimWs(text);
    if (!t.empty() && t.back() == '%') {
        const AppData& app = AppData::inst();
        // With a stage width of 800, a horizontal "50%" gives 50 / 100 * 800 = 400. The result
        // depends on the stage size at the time of reading and does not follow a later change.
        return *n / 100.0 * (horizontal ? app.stageW() : app.stageH());
    }
    return *n;
}

std::string DataItemBase::readPath(std::string_view text) {
    if (!Assets::isSafePath(text)) {
        kit::trace("DataItemBase ", _itemId, " > refused path outside the asset folder: ", text);
        // Nothing here clears the flag, so one refused path marks the item even if another of its
        // paths is accepted.
        _pathRefused = true;
        return {};
    }
    return std::string(text);
}

std::shared_ptr<const kit::XmlDocument> DataItemBase::loadXMLFile(const ItemNode& node, const std::string& path) const {
    // A node without shared descriptions reads the file directly, with no caching. Either way a
    // failure arrives as null, is logged below and is left to the caller to handle.
    auto doc = node.descriptions() ? node.descriptions()->document(path) : DescriptionCache::read(path);
    if (doc) return doc;
    kit::trace("DataItemBase ", _itemId, " error loading XML file ", path);
    return nullptr;
}

}  // namespace framework
