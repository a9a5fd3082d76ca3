#include "server/src/catalogue.hpp"
#include "server/src/static_files.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kw::server;
namespace fs = std::filesystem;

TEST(Catalogue, LoadsTheFixture) {
    const auto c = DirectoryCatalogueLoader(std::string(KW_TEST_FIXTURES) + "/content").load();
    ASSERT_EQ(c->mainCategories.size(), 2u);
    EXPECT_EQ(c->mainCategories[1].nameHi, "झंडे");
    ASSERT_EQ(c->stagesOf("mc-flags").size(), 1u);
    const Stage* stage = c->stage("sc-flags-1");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->coinlist.size(), 14u);
    const auto* bank = c->bank("sc-flags-1", "english");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ((*bank)[1].ans, "New Delhi");
    EXPECT_EQ(c->bank("sc-flags-1", "hindi"), nullptr);  // no Hindi bank in the fixture
    EXPECT_EQ(c->dailyRounds.at("english").at(0).questions.size(), 1u);
    EXPECT_EQ(c->logoLevels.at(0).logos.at(0).ans, "STAR");
    EXPECT_EQ(c->guestPicture, "/pictures/avatars/guest.png");
    EXPECT_EQ(absoluteUrl("http://127.0.0.1:7350/", "/pictures/flags/fr.png"),
              "http://127.0.0.1:7350/pictures/flags/fr.png");
}

TEST(Catalogue, RefusesBrokenContentNamingTheFile) {
    struct Case {
        const char* name;
        const char* file;
        const char* content;
        const char* expected;  // part of the message
    };
    const Case cases[] = {
        {"not json", "catalog/maincat.json", "{", "maincat.json"},
        {"maincat not a list", "catalog/maincat.json", R"({"maincat":{}})", "not an array"},
        {"stage of an unknown category", "catalog/subcat.json",
         R"({"subcat":[{"name":"x","pic":"/p.png","coinswin":1,"diamondswin":0,"entryfees":1,
            "unlockprice":0,"maincatid":"mc-none","coinlist":[1,2,3,4,5,6,7,8,9,10,11,12,13,14],
            "diamondlist":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"explist":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],
            "subcatid":"sc-x-1","qtype":"text","bank":"questionbank/{language}/sc-x-1.json"}]})",
         "not a main category"},
        {"short ladder", "catalog/subcat.json",
         R"({"subcat":[{"name":"x","pic":"/p.png","coinswin":1,"diamondswin":0,"entryfees":1,
            "unlockprice":0,"maincatid":"mc-flags","coinlist":[1,2],
            "diamondlist":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],"explist":[0,0,0,0,0,0,0,0,0,0,0,0,0,0],
            "subcatid":"sc-x-1","qtype":"text","bank":"questionbank/{language}/sc-x-1.json"}]})",
         "14 steps"},
        {"answer not among the options", "catalog/questionbank/english/sc-flags-1.json",
         R"({"questions":[{"id":"q","difficulty":1,"type":"text","que":"?","options1":"a",
            "options2":"b","options3":"c","options4":"d","ans":"e"}]})",
         "exactly one option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kwtest::TempDir dir;
        fs::copy(std::string(KW_TEST_FIXTURES) + "/content", dir.path(),
                 fs::copy_options::recursive);
        dir.write(c.file, c.content);
        try {
            DirectoryCatalogueLoader(dir.str()).load();
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(Catalogue, RepositoryContentLoadsAndEveryPictureItNamesIsServed) {
    const fs::path content = fs::path(KW_SOURCE_DIR) / "content" / "out";
    if (!fs::exists(content / "catalog")) GTEST_SKIP() << "no generated content at " << content;
    const auto c = DirectoryCatalogueLoader(content.string()).load();
    EXPECT_FALSE(c->mainCategories.empty());
    EXPECT_FALSE(c->stages.empty());
    StaticFiles pictures(content / "pictures", 60);
    std::vector<std::string> paths = {c->guestPicture};
    for (const auto& m : c->mainCategories) paths.push_back(m.pic);
    for (const auto& s : c->stages) {
        paths.push_back(s.pic);
        for (const char* language : {"english", "hindi"}) {
            const auto* bank = c->bank(s.subcatid, language);
            ASSERT_NE(bank, nullptr) << s.subcatid << " has no " << language << " bank";
            for (const auto& q : *bank)
                if (q.type != "text") paths.push_back(q.que);
        }
    }
    for (const auto& level : c->logoLevels) {
        paths.push_back(level.src);
        for (const auto& logo : level.logos) paths.push_back(logo.que);
    }
    for (const auto& r : c->rings) paths.push_back(r);
    for (const auto& b : c->botPictures) paths.push_back(b);
    for (const auto& p : paths) {
        ASSERT_EQ(p.rfind("/pictures/", 0), 0u) << p;
        EXPECT_TRUE(pictures.resolve(p.substr(10))) << p << " is not served";
    }
}
