/*
 * Checks the sound library format from both ends: SoundLibraryWriter turns entries into bytes,
 * SoundLibrary::fromBytes reads them back, and sounds are then fetched by class name. Tests of bad
 * files build good bytes with the writer and then cut, patch or join them, because the writer
 * itself refuses bad entries. A refused file gives an empty library and a line in the shared Log,
 * so those tests clear the Log just before the call they measure.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/audio/FakeAudio.h"
#include "kit/audio/SoundLibrary.h"
#include "kit/audio/SoundLibraryWriter.h"

using namespace kit;
using Bytes = std::vector<std::uint8_t>;

namespace {
SoundLibraryEntry pcmEntry(std::string name, int channels, Bytes data) {
    return {std::move(name), SoundLibraryEntry::Kind::Pcm16, channels, std::move(data)};
}

// The result is 79 bytes. A 12-byte header comes first, then the first entry: 4 bytes of name
// length, 17 of name, one of kind, one of channels, 4 of data length and 21 of data, ending at 60.
// SoundLibraryRefusesFilesThatLie patches fixed offsets in this layout, so renaming the first
// class would move them.
Bytes smallLibrary() {
    SoundLibraryWriter writer;
    std::string error;
    EXPECT_TRUE(writer.add(pcmEntry("story.audio.Click", 1, Bytes(21, 0)), error)) << error;
    EXPECT_TRUE(writer.add(pcmEntry("b", 2, Bytes(8, 1)), error)) << error;
    return writer.bytes();
}

// Overwrites four bytes in place, low byte first on any host: 0x7fffffff is stored as ff ff ff 7f.
// The vector must already hold at + 4 bytes, since nothing is grown here.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

// Lengths show that the right data came back under each name: 22050 frames at 44100 Hz last 500
// ms, and 100 ms of mono PCM holds 4410 samples. Class names must come back in the order they were
// added.
TEST_F(FakeAudio, SoundLibraryRoundTripsOggAndPcmByClassName) {
    SoundLibraryWriter writer;
    std::string error;
    ASSERT_TRUE(writer.add({"story.audio.Loop1", SoundLibraryEntry::Kind::Ogg, 0, testsounds::ogg(22050, 2)}, error))
        << error;
    ASSERT_TRUE(writer.add(pcmEntry("story.audio.Click", 1, testsounds::pcm(100, 1)), error)) << error;
    auto library = SoundLibrary::fromBytes(writer.bytes());
    EXPECT_EQ(library.classNames(), (std::vector<std::string>{"story.audio.Loop1", "story.audio.Click"}));
    auto loop = Sound::fromLibrary(library, "story.audio.Loop1");
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->length(), 500, 1e-6);
    auto click = library.getSound("story.audio.Click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->sampleCount(), 4410u);
    EXPECT_TRUE(click->play());

    Log::inst().clear();
    EXPECT_FALSE(library.getSound("story.audio.Missing"));
    EXPECT_TRUE(Log::inst().contains("SoundLibrary - no class story.audio.Missing"));
}

// Tries each prefix from 0 to 78 bytes. The cut at 60 falls exactly between the two entries, yet
// it is refused too, because the header still counts two. A bad file must never yield the entries
// that were read before the damage.
TEST_F(FakeAudio, SoundLibraryReadsEveryTruncationAsEmptyWithALogLine) {
    Bytes whole = smallLibrary();
    ASSERT_EQ(SoundLibrary::fromBytes(whole).classNames().size(), 2u);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Log::inst().clear();
        auto library = SoundLibrary::fromBytes(std::span(whole).first(size));
        EXPECT_TRUE(library.empty()) << size;
        EXPECT_EQ(Log::inst().lines().size(), 1u) << size;
    }
}

TEST_F(FakeAudio, SoundLibraryRefusesFilesThatLie) {
    // The name starts at 16 and has 17 bytes, so firstKind is 33 and the channel count sits at 34.
    // firstData, 35, is the offset of the data length field, not of the data.
    const std::size_t nameLength = 12, firstKind = 16 + 17, firstData = firstKind + 2;
    // Entries are numbered from 0 in the messages, so a count of 3 fails at entry 2. The data
    // length 0xfffffff0 is chosen near the 32-bit limit: added to the data start of 39 in 32 bits
    // it would wrap to 23 and seem to fit.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        const char* reason;
    } cases[] = {
        {"magic", [](Bytes& b) { b[0] = 'X'; }, "no PKSL header"},
        {"version", [](Bytes& b) { putU32(b, 4, 2); }, "unsupported version 2"},
        {"count too high", [](Bytes& b) { putU32(b, 8, 3); }, "entry 2: bad class name length"},
        {"count too low", [](Bytes& b) { putU32(b, 8, 1); }, "bytes after the last entry"},
        {"huge count", [](Bytes& b) { putU32(b, 8, 0xffffffff); }, "does not fit the file"},
        {"name past the end", [&](Bytes& b) { putU32(b, nameLength, 0x7fffffff); }, "bad class name length"},
        {"empty name", [&](Bytes& b) { putU32(b, nameLength, 0); }, "bad class name length"},
        {"data past the end", [&](Bytes& b) { putU32(b, firstData, 0xfffffff0); }, "runs past the end"},
        {"kind", [&](Bytes& b) { b[firstKind] = 9; }, "bad kind 9"},
        {"pcm channels", [&](Bytes& b) { b[firstKind + 1] = 3; }, "with 3 channels"},
        {"ogg with channels", [&](Bytes& b) { b[firstKind] = 1; }, "bad kind 1 with 1 channels"},
        {"trailing byte", [](Bytes& b) { b.push_back(0); }, "1 bytes after the last entry"},
    };
    // Each case spoils a fresh copy, so damage does not add up. The line count is asserted before
    // lines()[0] is read, as that index needs a line to be there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = smallLibrary();
        c.spoil(bytes);
        Log::inst().clear();
        EXPECT_TRUE(SoundLibrary::fromBytes(bytes, "lib.pksl").empty());
        ASSERT_EQ(Log::inst().lines().size(), 1u);
        EXPECT_NE(Log::inst().lines()[0].find("lib.pksl: "), std::string::npos);
        EXPECT_NE(Log::inst().lines()[0].find(c.reason), std::string::npos) << Log::inst().lines()[0];
    }
}

TEST_F(FakeAudio, SoundLibraryRefusesRepeatedNamesInAFile) {
    // The writer refuses a repeated name, so the file is put together from two one-entry files.
    SoundLibraryWriter a, b;
    std::string error;
    a.add(pcmEntry("same", 1, Bytes(4, 0)), error);
    b.add(pcmEntry("same", 2, Bytes(4, 0)), error);
    Bytes first = a.bytes(), second = b.bytes();
    Bytes both(first);
    // The count becomes 2 and the second file is appended without its 12-byte header. The two
    // entries differ in channels, so the name alone makes them clash.
    putU32(both, 8, 2);
    both.insert(both.end(), second.begin() + 12, second.end());
    Log::inst().clear();
    EXPECT_TRUE(SoundLibrary::fromBytes(both).empty());
    EXPECT_TRUE(Log::inst().contains("class same appears twice"));
}

TEST_F(FakeAudio, SoundLibraryWithABadOggStreamFailsOnlyThatClass) {
    SoundLibraryWriter writer;
    std::string error;
    // The writer accepts these nine bytes, which begin with OggS but hold no stream.
    Bytes bad = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5};
    ASSERT_TRUE(writer.add({"bad", SoundLibraryEntry::Kind::Ogg, 0, bad}, error));
    ASSERT_TRUE(writer.add(pcmEntry("good", 2, Bytes(400, 0)), error));
    auto library = SoundLibrary::fromBytes(writer.bytes());
    // Clearing after the load ties the line checked below to getSound, where the decoding fails.
    Log::inst().clear();
    EXPECT_FALSE(library.getSound("bad"));
    EXPECT_TRUE(Log::inst().contains("SoundLibrary - class bad holds data that does not decode"));
    EXPECT_TRUE(library.getSound("good"));
}

TEST(SoundLibraryWriter, RefusesEntriesAReaderWouldRefuse) {
    struct Case {
        SoundLibraryEntry entry;
        const char* reason;
    } cases[] = {
        {pcmEntry("", 1, Bytes(4, 0)), "class name must have"},
        {pcmEntry(std::string(1025, 'a'), 1, Bytes(4, 0)), "class name must have"},
        {pcmEntry("x", 3, Bytes(4, 0)), "needs 1 or 2 channels, not 3"},
        {pcmEntry("x", 1, Bytes{}), "no sound data"},
        {{"x", SoundLibraryEntry::Kind::Ogg, 0, Bytes(10, 0)}, "not an OGG file"},
        {pcmEntry("dup", 1, Bytes(4, 0)), "class dup appears twice"},
    };
    // One writer serves all the cases, because the last one needs the dup added here. The final
    // count of 1 shows that a refused entry leaves nothing behind.
    SoundLibraryWriter writer;
    std::string error;
    ASSERT_TRUE(writer.add(pcmEntry("dup", 2, Bytes(4, 0)), error));
    for (auto& c : cases) {
        error.clear();
        EXPECT_FALSE(writer.add(c.entry, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(writer.count(), 1u);
}

TEST(SoundLibraryWriter, WritesAtomicallyAndLeavesNothingOnFailure) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("pomkins-soundlib-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SoundLibraryWriter writer;
    std::string error;
    ASSERT_TRUE(writer.add(pcmEntry("a", 1, Bytes(6, 3)), error));
    fs::path out = dir / "lib.pksl";
    {
        // The inner block closes the stream, so the old contents are on disk before writeFile
        // replaces them.
        std::ofstream old(out);
        old << "old contents";
    }
    ASSERT_TRUE(writer.writeFile(out.string(), error)) << error;
    std::ifstream in(out, std::ios::binary);
    Bytes read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, writer.bytes());
    // One directory entry means that no helper file was left beside the output.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A missing parent directory is an error, and writeFile must not create it.
    EXPECT_FALSE(writer.writeFile((dir / "missing" / "lib.pksl").string(), error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::remove_all(dir);
}
