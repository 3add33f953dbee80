// The sound-library loader: one load per loader, reported once on the clock's next step, refused paths and
// bad files reported as "ioError", and an unload that cancels a report still to come.
#include <gtest/gtest.h>

#include "framework/audio/AudioFixture.h"
#include "kit/audio/SoundLibraryWriter.h"
#include "kit/core/Event.h"
#include "story/audio/SoundLibraryLoader.h"

namespace {

using story::SoundLibraryLoader;

class SoundLibraryLoaderTest : public fwtest::AudioFixture {
protected:
    void SetUp() override {
        fwtest::AudioFixture::SetUp();
        // This file exists and opens with the letters PKSL but holds no library, so its failure
        // comes from the content and not from the path.
        fwtest::writeAsset("audio/junk.pksl", "PKSL but nothing after");
        kit::SoundLibraryWriter writer;
        std::string error;
        ASSERT_TRUE(writer.add({"test.Loop", kit::SoundLibraryEntry::Kind::Pcm16, 1, testsounds::pcm(50, 1)}, error));
        ASSERT_TRUE(writer.writeFile((fwtest::assetFolder() / "audio/lib.pksl").string(), error)) << error;
    }
    // Both listeners write to the one list, so a test sees the kind, number and order of the
    // reports. The clock may be null.
    std::shared_ptr<SoundLibraryLoader> loader(std::shared_ptr<kit::Juggler> on) {
        auto l = std::make_shared<SoundLibraryLoader>(std::move(on));
        l->addEventListener(kit::Event::COMPLETE, [this](kit::Event&) { reports.push_back("complete"); });
        l->addEventListener(SoundLibraryLoader::IO_ERROR, [this](kit::Event&) { reports.push_back("ioError"); });
        return l;
    }
    std::vector<std::string> reports;
};

TEST_F(SoundLibraryLoaderTest, ReportsOnceOnTheNextStep) {
    struct Case {
        const char* path;
        const char* report;
    } cases[] = {
        {"audio/lib.pksl", "complete"},
        {"audio/missing.pksl", "ioError"},
        {"audio/junk.pksl", "ioError"},
        {"../audio/lib.pksl", "ioError"},
        {"/etc/passwd", "ioError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The list belongs to the fixture and would otherwise carry the previous case's report
        // into this one.
        reports.clear();
        auto l = loader(clock);
        l->load(c.path);
        EXPECT_TRUE(reports.empty()) << "reported within load()";
        clock->advanceTime(0.04);
        // The second step would reveal a report sent twice, since the comparison below accepts
        // exactly one.
        clock->advanceTime(0.04);
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_EQ(l->loaded(), std::string(c.report) == "complete");
        // A failed load must leave no definition behind; a good one must offer the entry written
        // in SetUp.
        EXPECT_EQ(static_cast<bool>(l->getDefinition("test.Loop")), l->loaded());
    }
}

TEST_F(SoundLibraryLoaderTest, WithoutAClockTheReportComesWithinLoad) {
    auto l = loader(nullptr);
    l->load("audio/lib.pksl");
    EXPECT_EQ(reports, std::vector<std::string>{"complete"});
    // A name the library does not hold gives an empty result even after a good load.
    EXPECT_FALSE(l->getDefinition("test.Other"));
}

TEST_F(SoundLibraryLoaderTest, UnloadCancelsAPendingReportAndASecondLoadIsIgnored) {
    auto l = loader(clock);
    l->load("audio/lib.pksl");
    // Comes while the first report is still pending. It must add nothing but the log line, and the
    // unload below then silences the first load.
    l->load("audio/junk.pksl");
    EXPECT_TRUE(kit::Log::inst().contains("a loader runs one load"));
    l->unload();
    clock->advanceTime(0.04);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(l->loaded());
    EXPECT_FALSE(l->getDefinition("test.Loop"));
}

}  // namespace
