/*
 * Each file is written in full under a ".part" name beside its destination, so commit has only
 * renames within one folder left to do. add records the entry before it writes, which lets the
 * destructor clear up after a failed write as well.
 */
#include "OutputSet.h"

#include <fstream>
#include <system_error>

#include "ToolError.h"

namespace fs = std::filesystem;

namespace tools {

OutputSet::~OutputSet()
{
    if (_committed) {
        return;
    }
    // With an error code, remove does not throw out of the destructor, and a path that does not
    // exist is passed over.
    std::error_code ec;
    for (const Entry& e : _entries) {
        fs::remove(e.tempPath, ec);
        fs::remove(e.finalPath, ec);
    }
}

void OutputSet::add(const fs::path& path, const std::string& bytes)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            throw ToolError(path.parent_path().string() + ": cannot make the folder: " + ec.message());
        }
    }
    Entry entry{path, path};
    entry.tempPath += ".part";
    _entries.push_back(entry);
    std::ofstream out(entry.tempPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw ToolError(path.string() + ": cannot write the file");
    }
}

void OutputSet::commit()
{
    // When a rename fails midway the flag stays false, so the destructor also removes the files
    // already moved.
    for (const Entry& e : _entries) {
        std::error_code ec;
        fs::rename(e.tempPath, e.finalPath, ec);
        if (ec) {
            throw ToolError(e.finalPath.string() + ": cannot move the finished file into place: " + ec.message());
        }
    }
    _committed = true;
}

}  // namespace tools
