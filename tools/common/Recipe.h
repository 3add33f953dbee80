#pragma once
// Reading a JSON recipe: parse errors and wrong or missing fields become errors naming the file and the field.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tools {

class Recipe {
public:
    static nlohmann::json load(const std::filesystem::path& file);

    Recipe(std::filesystem::path file, const nlohmann::json& node, std::string where = {});

    bool has(const std::string& key) const;
    double number(const std::string& key) const;                 // required
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const;
    bool flag(const std::string& key, bool fallback) const;
    std::string text(const std::string& key) const;              // required
    std::string text(const std::string& key, const std::string& fallback) const;
    const nlohmann::json& node() const { return _node; }
    const nlohmann::json& child(const std::string& key) const;   // required
    Recipe sub(const nlohmann::json& node, const std::string& where) const;

    [[noreturn]] void fail(const std::string& reason) const;
    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    const nlohmann::json& _node;
    std::string _where;
};

}  // namespace tools
