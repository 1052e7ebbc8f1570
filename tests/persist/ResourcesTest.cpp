/*
 * Builds a small content folder in a temporary directory, points Resources at it, and checks which
 * names load as JSON or media. The captured log is checked along with the results: a missing or
 * malformed asset must leave one warning, a refused name an error and no warning. The content
 * folder setting is static, so the fixture sets it before each of its tests and clears it
 * afterwards; the last test relies on starting with it unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/resources/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

using engine::Resources;

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        // One level below the root, so that "../secret" leads to a file that really exists outside
        // the content folder.
        content_ = root_.path() / "content";
        fs::create_directories(content_ / "Sounds");
        Write(content_ / "AdsSettingsAsset.json", R"({"networks":["a","b"],"testMode":true})");
        Write(content_ / "Broken.json", R"({"networks":[)");
        Write(content_ / "Sounds" / "GamePlay.ogg", "OggS-not-really");
        Write(content_ / "Logo.png", "\x89PNG");
        Write(root_.path() / "secret.json", R"({"secret":1})");
        // The link's own name is well formed; only its target lies outside.
        fs::create_symlink(root_.path() / "secret.json", content_ / "Linked.json");
        Resources::SetContentFolder(content_);
    }
    ~ResourcesTest() override { Resources::SetContentFolder({}); }

    static void Write(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it. The parent folder must already exist.
        std::ofstream(file, std::ios::binary) << text;
    }

    testing_support::TestWorld world_;
    TempFolder root_;
    fs::path content_;
};

TEST_F(ResourcesTest, LoadsJsonAssetsAndMediaByName) {
    const auto asset = Resources::LoadJson("AdsSettingsAsset");
    ASSERT_TRUE(asset);
    EXPECT_EQ((*asset)["networks"][1], "b");
    EXPECT_EQ((*asset)["testMode"], true);

    const auto sound = Resources::LoadMedia("Sounds/GamePlay");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->kind, engine::MediaKind::Sound);
    EXPECT_EQ(sound->name, "Sounds/GamePlay");
    EXPECT_EQ(std::string(sound->bytes.begin(), sound->bytes.end()), "OggS-not-really");
    const auto picture = Resources::LoadMedia("Logo");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind, engine::MediaKind::Picture);
    EXPECT_TRUE(world_.log().AllLines().empty());
}

TEST_F(ResourcesTest, MissingOrMalformedAssetsAnswerNothingWithAWarningNamingThem) {
    struct Case {
        const char* name;
        bool media;
    };
    // The last case names a file that exists, but only as .json, so a media lookup must not find
    // it.
    for (const Case& c : {Case{"Broken", false}, Case{"NoSuchAsset", false}, Case{"Sounds/Police", true},
                          Case{"AdsSettingsAsset", true}}) {
        world_.log().Clear();
        const bool found =
            c.media ? Resources::LoadMedia(c.name).has_value() : Resources::LoadJson(c.name).has_value();
        EXPECT_FALSE(found) << c.name;
        const auto warnings = world_.log().Lines(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(std::string("\"") + c.name + "\""), std::string::npos) << warnings[0];
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheContentFolderAreRefused) {
    // "./AdsSettingsAsset" and "Sounds//GamePlay" would resolve to files inside the folder, so it
    // is their form that gets them refused.
    const char* names[] = {"../secret",          "/etc/passwd",      "Sounds/../../secret",
                           "./AdsSettingsAsset", "Sounds//GamePlay", "",
                           "Sounds\\GamePlay",   "Sounds/",          "C:secret"};
    for (const char* name : names) {
        world_.log().Clear();
        EXPECT_FALSE(Resources::LoadJson(name)) << name;
        EXPECT_FALSE(Resources::LoadMedia(name)) << name;
        // One error from each of the two loads above.
        EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 2u) << name;
        EXPECT_TRUE(world_.log().Lines(engine::LogLevel::Warning).empty()) << name;
    }
    // A link inside the package that points out of it is refused as well.
    world_.log().Clear();
    EXPECT_FALSE(Resources::LoadJson("Linked"));
    EXPECT_EQ(world_.log().Lines(engine::LogLevel::Error).size(), 1u);
}

TEST(ResourcesFolderTest, TheContentFolderComesFromTheSetterElseTheEnvironment) {
    const char* env = std::getenv("BIGCITY_CONTENT_DIR");
    // Stops here on null, since building a path from a null pointer is undefined.
    ASSERT_NE(env, nullptr) << "the test runner provides the content folder";
    EXPECT_EQ(Resources::ContentFolder(), fs::path(env));
    Resources::SetContentFolder("/somewhere/else");
    EXPECT_EQ(Resources::ContentFolder(), fs::path("/somewhere/else"));
    Resources::SetContentFolder({});
    EXPECT_EQ(Resources::ContentFolder(), fs::path(env));
}

}  // namespace
