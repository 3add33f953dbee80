#pragma once
// The files one tool run makes, written beside their final names and renamed into place only when every one
// of them is complete; a run that fails leaves none of them (nor stale copies of earlier runs) behind.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

class OutputSet {
public:
    OutputSet() = default;
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;
    ~OutputSet();                       // without commit(): removes the temporary files and the final ones

    void add(const std::filesystem::path& path, const std::string& bytes);
    void commit();                      // renames every temporary file over its final name

private:
    struct Entry {
        std::filesystem::path finalPath;
        std::filesystem::path tempPath;
    };
    std::vector<Entry> _entries;
    bool _committed = false;
};

}  // namespace tools
