/*
 * Has the factory make transitions from small XML items and looks at the children of what it
 * returns. A loading cover draws on two sources: the icon, which the factory keeps and lends to
 * one cover after another, and the locale's picture, found through the atlas in the user data. The
 * fixture therefore installs user data before a test makes a cover, and disposing of a cover must
 * leave the icon usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "framework/app/AppData.h"
#include "framework/screendata/TransitionData.h"
#include "framework/screens/ScreenFixture.h"
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/services/AnalyticsClient.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/xml/XmlDocument.h"
#include "story/PKData.h"
#include "story/transition/LoadTransition.h"
#include "story/transition/PKTransition.h"

namespace {

// The loading transition's atlas: the icon and two loading pictures of different sizes, so a test can tell
// which one is shown.
const char* ATLAS = R"(<TextureAtlas imagePath="t.png">
  <SubTexture name="load_icon" x="0" y="0" width="64" height="64"/>
  <SubTexture name="loading_en" x="0" y="0" width="184" height="112"/>
  <SubTexture name="loading_ar" x="0" y="0" width="100" height="51"/>
</TextureAtlas>)";

class LoadTransitionTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        store = fwtest::assetFolder().parent_path() / ("load_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(store);
        // The texture is empty; the names and sizes in the description are all these tests need,
        // so no image file is read.
        atlas = kit::TextureAtlas::create(kit::Texture::empty(256, 256), ATLAS, "test");
        useLocale("en");
    }
    void TearDown() override {
        // The data was given an analytics file in the store folder, so it is released before the
        // folder is deleted.
        framework::AppData::inst().userData.reset();
        std::filesystem::remove_all(store);
        ScreenFixture::TearDown();
    }
    // Replaces the whole user data, so a cover made afterwards sees the new language. A cover that
    // already exists is not rebuilt.
    void useLocale(const std::string& lang) {
        story::PKData::Options o;
        o.preferredLanguages = {lang};
        o.storeFolder = store;
        o.analytics = std::make_shared<kit::AnalyticsClient>(store / "analytics.jsonl");
        auto data = std::make_shared<story::PKData>(o);
        data->loadAtlas = atlas;
        framework::AppData::inst().userData = data;
    }
    // The colour is red for all types, which shows whether a transition takes the item's colour
    // (the fade) or ignores it (the white loading cover).
    static std::shared_ptr<framework::TransitionData> item(const std::string& type) {
        kit::XmlDocument doc;
        EXPECT_TRUE(doc.parse("<item id=\"next_screen\" target=\"b\" type=\"" + type + "\" color=\"0xff0000\"/>").ok);
        return std::make_shared<framework::TransitionData>(doc.root());
    }

    std::filesystem::path store;
    std::shared_ptr<kit::TextureAtlas> atlas;
};

TEST_F(LoadTransitionTest, LoadingCoverIsWhiteWithTheSharedIconAndTheLocalePicture) {
    story::PKTransition factory(atlas->getTexture("load_icon"));
    ASSERT_TRUE(factory.loadIcon());
    // The centre of the 512 by 384 stage.
    EXPECT_DOUBLE_EQ(factory.loadIcon()->x(), 256);
    EXPECT_DOUBLE_EQ(factory.loadIcon()->y(), 192);

    // German has no picture name of its own and takes the English one, 184 wide. French does have
    // its own name, but this atlas lacks it, so the picture is left out and logged instead of
    // being replaced.
    struct Case {
        const char* lang;
        double pictureW;  // 0: no picture of that locale in the atlas
    } cases[] = {{"en", 184}, {"ar", 100}, {"de", 184}, {"fr", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        useLocale(c.lang);
        kit::Log::inst().clear();
        auto t = std::dynamic_pointer_cast<story::LoadTransition>(factory.createTransition(item("load")));
        ASSERT_TRUE(t);
        auto quad = std::dynamic_pointer_cast<kit::Quad>(t->getChildAt(0));
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->color(), 0xFFFFFFu) << "white whatever the item's colour";
        EXPECT_EQ(t->getChildAt(1), factory.loadIcon());
        if (c.pictureW > 0) {
            ASSERT_EQ(t->numChildren(), 3);
            auto picture = t->getChildAt(2);
            EXPECT_DOUBLE_EQ(picture->width(), c.pictureW);
            // Centred with half the width cut to a whole number: 184 gives 256 - 92 = 164, and 100
            // gives 256 - 50 = 206.
            EXPECT_DOUBLE_EQ(picture->x(), 256 - static_cast<int>(c.pictureW / 2));
        } else {
            EXPECT_EQ(t->numChildren(), 2);
            EXPECT_TRUE(kit::Log::inst().contains("no loading picture: loading_fr"));
        }
        t->dispose();
        // The icon survives the cover's disposal for the next one.
        EXPECT_FALSE(factory.loadIcon()->isDisposed());
        // The icon must have no parent left, because the same object is put into the next round's
        // cover.
        EXPECT_EQ(factory.loadIcon()->parent(), nullptr);
    }
}

TEST_F(LoadTransitionTest, FactoryMakesFadesAndLoadsOnly) {
    story::PKTransition factory(atlas->getTexture("load_icon"));
    auto fade = factory.createTransition(item("fade"));
    ASSERT_TRUE(fade);
    EXPECT_FALSE(std::dynamic_pointer_cast<story::LoadTransition>(fade));
    auto quad = std::dynamic_pointer_cast<kit::Quad>(dynamic_cast<kit::DisplayObjectContainer&>(fade->display()).getChildAt(0));
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->color(), 0xFF0000u);
    // An unknown type and a missing item both give null, so a caller has to check the result
    // before playing it.
    EXPECT_FALSE(factory.createTransition(item("wipe")));
    EXPECT_FALSE(factory.createTransition(nullptr));
}

TEST_F(LoadTransitionTest, MissingIconIsLoggedAndTheCoverStillWorks) {
    story::PKTransition factory(nullptr);
    EXPECT_TRUE(kit::Log::inst().contains("no load_icon"));
    auto t = std::dynamic_pointer_cast<story::LoadTransition>(factory.createTransition(item("load")));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->numChildren(), 2);  // the cover and the loading picture
    int activations = 0;
    t->addEventListener("onActivate", [&](kit::Event&) { ++activations; });
    t->play();
    // The frames continue after the activation, so a count of 1 also shows that it is not repeated
    // within them.
    frames(8);
    EXPECT_EQ(activations, 1);
    t->dispose();
}

}  // namespace
