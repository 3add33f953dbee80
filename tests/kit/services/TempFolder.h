/*
 * Ties a folder on disk to the lifetime of an object, with small helpers to write, read and look
 * for files in it by name.
 */
#pragma once
// A fresh folder below the system temp folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace kit::test {

class TempFolder {
public:
    // Two random numbers make a clash unlikely between tests running at the same time.
    TempFolder() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("pomkins_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(_path / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A missing file reads as an empty string; use exists() to tell them apart.
    std::string read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(_path / name); }

private:
    std::filesystem::path _path;
};

}  // namespace kit::test
