// The store's load (damaged-file handling and backup included) and its next save.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "fuzz/FuzzInput.h"
#include "kit/services/PersistentStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process; the process id keeps fuzzers running side by side out of each other's
    // folder.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pomkins_fuzz_store_" + std::to_string(::getpid()));
    const std::string text = fuzz::quietText(data, size);
    std::error_code ec;
    // Without this, what one input saved would be there for the next, and a crash could not be
    // repeated from its input alone.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    {
        // The inner block closes both streams, so their contents are written out before the store
        // opens the folder.
        std::ofstream out(folder / "Vinequest.json", std::ios::binary);
        out << text;
        std::ofstream backup(folder / "Vinequest.json.bak", std::ios::binary);
        backup << R"({"n":1})";
    }
    auto store = kit::PersistentStore::open("Vinequest", folder);
    store->data()["last"] = 1;
    (void)store->flush();
    return 0;
}
