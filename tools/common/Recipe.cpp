/*
 * Turns a JSON recipe into checked values. load parses the file and insists on an object at the
 * top; a Recipe then wraps one object node, and its getters test presence and type before they
 * convert, reporting through fail. A Recipe holds its node by reference, so the document from load
 * must outlive it and whatever sub makes from it.
 */
#include "Recipe.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "ToolError.h"

namespace tools {

nlohmann::json Recipe::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ToolError(file.string() + ": cannot read the recipe");
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        nlohmann::json doc = nlohmann::json::parse(text.str());
        // This ToolError passes the catch below, which takes parse errors only.
        if (!doc.is_object()) {
            throw ToolError(file.string() + ": the recipe is not a JSON object");
        }
        return doc;
    } catch (const nlohmann::json::parse_error& e) {
        throw ToolError(file.string() + ": not valid JSON: " + e.what());
    }
}

Recipe::Recipe(std::filesystem::path file, const nlohmann::json& node, std::string where)
    : _file(std::move(file)), _node(node), _where(std::move(where))
{
    if (!_node.is_object()) {
        fail("expected an object");
    }
}

void Recipe::fail(const std::string& reason) const
{
    throw ToolError(_file.string() + ": " + (_where.empty() ? "" : _where + ": ") + reason);
}

bool Recipe::has(const std::string& key) const
{
    // A key set to null counts as absent: it takes the fallback, or is reported as missing where
    // it is required.
    return _node.contains(key) && !_node.at(key).is_null();
}

double Recipe::number(const std::string& key) const
{
    if (!has(key)) {
        fail("\"" + key + "\" is missing");
    }
    const nlohmann::json& v = _node.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        fail("\"" + key + "\" must be a number");
    }
    return v.get<double>();
}

double Recipe::number(const std::string& key, double fallback) const
{
    // The fallback covers an absent key only; a value of the wrong type still fails.
    return has(key) ? number(key) : fallback;
}

int Recipe::integer(const std::string& key, int fallback) const
{
    if (!has(key)) {
        return fallback;
    }
    double v = number(key);
    // 3.0 passes and 3.5 does not; the bound of 1e9 keeps the cast within a 32-bit int.
    if (v != std::floor(v) || std::fabs(v) > 1e9) {
        fail("\"" + key + "\" must be a whole number");
    }
    return static_cast<int>(v);
}

bool Recipe::flag(const std::string& key, bool fallback) const
{
    if (!has(key)) {
        return fallback;
    }
    if (!_node.at(key).is_boolean()) {
        fail("\"" + key + "\" must be true or false");
    }
    return _node.at(key).get<bool>();
}

std::string Recipe::text(const std::string& key) const
{
    if (!has(key)) {
        fail("\"" + key + "\" is missing");
    }
    if (!_node.at(key).is_string()) {
        fail("\"" + key + "\" must be a text");
    }
    return _node.at(key).get<std::string>();
}

std::string Recipe::text(const std::string& key, const std::string& fallback) const
{
    return has(key) ? text(key) : fallback;
}

const nlohmann::json& Recipe::child(const std::string& key) const
{
    if (!has(key)) {
        fail("\"" + key + "\" is missing");
    }
    return _node.at(key);
}

Recipe Recipe::sub(const nlohmann::json& node, const std::string& where) const
{
    // Places join with dots: "size" below "hero" is reported as "hero.size".
    return Recipe(_file, node, _where.empty() ? where : _where + "." + where);
}

}  // namespace tools
