/*
 * Checks the keyword document on three levels: the values of the shipped file, the parser's
 * refusals, and loading and reloading from disk. The first two call the static parse directly,
 * while the last goes through a KeywordList and compares the served body with the values looked up
 * one by one. Both views must come from the same document after each reload, including one that
 * fails.
 */
#include "server/src/keyword_list.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace kw::server;

namespace {

// A file that cannot be opened gives an empty string and no error here; parse then throws on the
// empty text, so a wrong path still fails the test.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(KeywordList, ShippedFileHoldsEveryKeywordInTheFormItsReaderParses) {
    const auto pairs = KeywordList::parse(readFile(KW_KEYWORDS_FILE));
    std::map<std::string, std::string> values;
    // parse refuses a repeated keyword, so no entry overwrites another here.
    for (const auto& p : pairs) values[p.keyword] = p.value;
    for (const auto& name : KeywordList::keywordsTheGameReads())
        EXPECT_TRUE(values.count(name)) << name << " is missing";

    // regex_match has to cover the whole value, so the patterns need no anchors. The list form
    // allows no spaces, signs or empty items: "10,20" passes and "10,,20" does not.
    const std::regex integer("-?[0-9]+"), list("[0-9]+(,[0-9]+)*"), link("https?://[^ ]+"),
        version("[0-9]+(\\.[0-9]+)?"), mac("([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}");
    const std::map<std::string, const std::regex*> forms = {
        {"GameVersion", &version},
        {"UpdateLink", &link},
        {"PrivacyPolicy", &link},
        {"TermAndCondition", &link},
        {"MoreGame", &link},
        {"GameZopLink", &link},
        {"QurekaLink", &link},
        {"Video_Reward_Coins", &integer},
        {"Video_Reward_SpinnerTimeDecres", &integer},
        {"Spinner_Prizes", &list},
        {"Spinner_P_Index", &list},
        {"CoinsPackge", &list},
        {"DimondPackge", &list},
        {"Round_Que_Coins", &integer},
        {"RoundQuestionTimeLimit", &integer},
        {"Lifeline_Coin", &integer},
        {"DebugMac", &mac},
    };
    // operator[] gives an empty string for a missing keyword, and none of the forms matches that,
    // so an absent entry fails here too.
    for (const auto& [name, form] : forms)
        EXPECT_TRUE(std::regex_match(values[name], *form))
            << name << " = \"" << values[name] << "\"";
    // The exchange packs pair up one to one, and the wheel positions index its prizes.
    auto count = [](const std::string& s) { return std::count(s.begin(), s.end(), ',') + 1; };
    // Items are counted as commas plus one, so "10,20,30" gives 3. An empty string would count as
    // 1, which the form check above rules out.
    EXPECT_EQ(count(values["CoinsPackge"]), count(values["DimondPackge"]));
    // Positions start at zero: with 8 prizes, 7 is the last one allowed and 8 fails.
    std::stringstream positions(values["Spinner_P_Index"]);
    for (std::string p; std::getline(positions, p, ',');)
        EXPECT_LT(std::stoi(p), count(values["Spinner_Prizes"]));
    EXPECT_EQ(values["AllUserCanDebug"], "No");  // no device may open the log viewer by default
}

TEST(KeywordList, RefusesMalformedDocuments) {
    const char* cases[] = {
        "",
        "[]",
        R"({"status":"true"})",
        R"({"list":{}})",
        R"({"list":[1]})",
        R"({"list":[{"keyword":"A"}]})",
        R"({"list":[{"keyword":"A","value":5}]})",
        R"({"list":[{"keyword":"","value":"x"}]})",
        R"({"list":[{"keyword":"A","value":"1"},{"keyword":"A","value":"2"}]})",
    };
    for (const char* text : cases)
        EXPECT_THROW(KeywordList::parse(text), std::runtime_error) << text;
    // An empty list is a valid document; a missing list, or one that is not an array, is refused
    // above.
    EXPECT_EQ(KeywordList::parse(R"({"list":[]})").size(), 0u);
}

TEST(KeywordList, ReloadSwapsTheDocumentAndKeepsItWhenTheNewFileIsBroken) {
    kwtest::TempDir dir;
    const auto file = dir.write("k.json", R"({"list":[{"keyword":"GameVersion","value":"1.7"}]})");
    KeywordList keywords;
    ASSERT_TRUE(keywords.load(file.string()));
    const auto first = nlohmann::json::parse(*keywords.body());
    EXPECT_EQ(first["status"], "true");
    EXPECT_EQ(first["msg"], "List.");
    EXPECT_EQ(first["list"][0]["value"], "1.7");
    EXPECT_EQ(keywords.value("GameVersion"), "1.7");
    EXPECT_EQ(keywords.value("Lifeline_Coin"), std::nullopt);

    // The values read one by one follow the document served, version by version.
    dir.write("k.json", R"({"list":[{"keyword":"GameVersion","value":"1.8"},
                                     {"keyword":"Lifeline_Coin","value":"60"}]})");
    // reload takes no path and reads the one given to load again, so the test has to overwrite the
    // same k.json.
    ASSERT_TRUE(keywords.reload());
    EXPECT_EQ(nlohmann::json::parse(*keywords.body())["list"][0]["value"], "1.8");
    EXPECT_EQ(keywords.value("GameVersion"), "1.8");
    EXPECT_EQ(keywords.value("Lifeline_Coin"), "60");

    // Breaks off in the middle of the JSON. The failed reload must leave both the body and the
    // looked-up values at the 1.8 document.
    dir.write("k.json", R"({"list":[{"keyword":"GameVersion","value":)");
    EXPECT_FALSE(keywords.reload());
    EXPECT_EQ(nlohmann::json::parse(*keywords.body())["list"][0]["value"], "1.8");
    EXPECT_EQ(keywords.value("Lifeline_Coin"), "60");
}
