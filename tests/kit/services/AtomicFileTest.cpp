#include <gtest/gtest.h>

#include <string>

#include "kit/services/AtomicFile.h"
#include "kit/services/TempFolder.h"

namespace {

// A read gives the whole file, whatever its size against the room first asked for, and also where the
// size the system reports is not the size of the content.
TEST(AtomicFile, ReadsWholeFiles) {
    kit::test::TempFolder dir;
    for (std::size_t size : {0u, 1u, 2u, 4095u, 4096u, 4097u, 65536u, 200000u}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        dir.write("f.bin", bytes);
        const auto read = kit::AtomicFile::read(dir / "f.bin");
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
    // Reported as empty, yet with content that comes in pieces.
    const auto status = kit::AtomicFile::read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_NE(status->find("VmRSS"), std::string::npos);  // past the first piece
    std::string error;
    EXPECT_FALSE(kit::AtomicFile::read(dir / "none.bin", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(kit::AtomicFile::read(dir / "f.bin", &error, 10)) << "larger than the most allowed";
}

}  // namespace
