// The development sign-in adapters (with a scripted HTTP client) and the drive script reader.
#include <gtest/gtest.h>

#include <map>

#include "desktop/src/drive/DriveScript.hpp"
#include "desktop/src/signin/DevIdentityClient.hpp"
#include "desktop/src/signin/DevIdentitySocial.hpp"
#include "desktop/src/signin/SignInPrompt.hpp"

namespace kw::desktop {
namespace {

// Answers GETs from a table (unknown addresses: a network error), on the frame queue.
class ScriptedHttp : public platform::HttpClient {
  public:
    explicit ScriptedHttp(FrameQueue& queue) : queue_(queue) {}
    void get(const std::string& url, std::function<void(platform::HttpResult)> done) override {
        asked.push_back(url);
        auto it = answers.find(url);
        platform::HttpResult r =
            it == answers.end() ? platform::HttpResult{0, "", "connection refused"} : it->second;
        queue_.post([done, r] { done(r); });
    }
    void getImage(const std::string&,
                  std::function<void(std::optional<platform::Image>)> done) override {
        queue_.post([done] { done(std::nullopt); });
    }
    std::map<std::string, platform::HttpResult> answers;
    std::vector<std::string> asked;

  private:
    FrameQueue& queue_;
};

struct SocialFixture {
    FrameQueue queue;
    ScriptedHttp http{queue};
    SignInPrompt prompt;
    DevIdentityClient client{http, "http://srv:7350/"};
    DevIdentitySocial social{queue, prompt, client};
    int done = 0;
    void login() {
        social.logInWithReadPermissions({"public_profile", "email"}, [this] { ++done; });
    }
    void drain() { queue.events().drain(); }
};

TEST(DevIdentitySocial, SignInByNameCancelAndProviderFaults) {
    SocialFixture f;
    f.http.answers["http://srv:7350/dev-idp/signin?name=Ravi%20K%C3%A4"] = {
        200, R"({"userId":"dev1","name":"Ravi Kä","token":"tok+/1"})", ""};

    // Cancel: the login ends (on the frame loop) without a session.
    f.login();
    ASSERT_TRUE(f.prompt.open());
    f.prompt.cancel();
    EXPECT_FALSE(f.prompt.open());
    EXPECT_EQ(f.done, 0);
    f.drain();
    EXPECT_EQ(f.done, 1);
    EXPECT_FALSE(f.social.isLoggedIn());

    // A blank name is refused and the panel stays.
    f.login();
    EXPECT_FALSE(f.prompt.confirm("   "));
    EXPECT_TRUE(f.prompt.open());
    EXPECT_TRUE(f.prompt.confirm("  Ravi Kä "));
    f.drain();
    EXPECT_EQ(f.done, 2);
    ASSERT_TRUE(f.social.isLoggedIn());
    const auto token = f.social.currentAccessToken();
    EXPECT_EQ(token.userId, "dev1");
    EXPECT_EQ(token.tokenString, "tok+/1");
    EXPECT_EQ(token.permissions, (std::vector<std::string>{"public_profile", "email"}));

    // Graph paths with and without a leading slash, the token encoded as "access_token".
    platform::GraphResult name, picture;
    f.social.graphGet("/me?fields=name", [&](platform::GraphResult r) { name = r; });
    f.social.graphGet("me/friends", [&](platform::GraphResult r) { picture = r; });
    f.drain();
    EXPECT_EQ(f.http.asked.end()[-2],
              "http://srv:7350/dev-idp/graph/me?fields=name&access_token=tok%2B%2F1");
    EXPECT_EQ(f.http.asked.back(),
              "http://srv:7350/dev-idp/graph/me/friends?access_token=tok%2B%2F1");
    EXPECT_EQ(name.error, "connection refused");
    EXPECT_EQ(f.social.graphBaseUrl(), "http://srv:7350/dev-idp/graph/");

    // Logged out: no Graph request leaves.
    f.social.logOut();
    const auto asked = f.http.asked.size();
    f.social.graphGet("/me?fields=name", [&](platform::GraphResult r) { name = r; });
    f.drain();
    EXPECT_EQ(f.http.asked.size(), asked);
    EXPECT_FALSE(name.error.empty());

    // A refused name or an answer without a token: no session, the login still ends.
    for (const platform::HttpResult& answer :
         {platform::HttpResult{400, R"({"error":"bad name"})", ""},
          platform::HttpResult{200, R"({"userId":"dev2","name":"X"})", ""},
          platform::HttpResult{200, "not json", ""}}) {
        f.http.answers["http://srv:7350/dev-idp/signin?name=X"] = answer;
        const int before = f.done;
        f.login();
        f.prompt.confirm("X");
        f.drain();
        EXPECT_EQ(f.done, before + 1) << answer.body;
        EXPECT_FALSE(f.social.isLoggedIn()) << answer.body;
    }
}

TEST(SignInPrompt, ANewQuestionCancelsTheOldOneAndDismissAnswersNobody) {
    SignInPrompt prompt;
    std::vector<std::string> answers;
    auto record = [&](std::optional<std::string> n) { answers.push_back(n ? *n : "<cancel>"); };
    prompt.ask("Facebook", record);
    prompt.ask("Google Play Games", record);
    EXPECT_EQ(answers, (std::vector<std::string>{"<cancel>"}));
    EXPECT_EQ(prompt.service().toStdString(), "Google Play Games");
    prompt.dismiss();
    EXPECT_FALSE(prompt.open());
    EXPECT_FALSE(prompt.confirm("Late"));
    EXPECT_EQ(answers.size(), 1u);
}

TEST(DriveScript, ReadsQuotedWordsAndRefusesFaultyScripts) {
    std::string error;
    const auto steps = parseDriveScript(
        "# a comment\n\nwait-screen Login\r\ntype UserName_Inpufield \"Asha \\\"A\\\" Rao\"\n"
        "expect-view PlayBtn_btn_txt \"खेलें\"\nrestart\n",
        &error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[0].line, 3);
    EXPECT_EQ((*steps)[0].args, (std::vector<std::string>{"Login"}));
    EXPECT_EQ((*steps)[1].args, (std::vector<std::string>{"UserName_Inpufield", "Asha \"A\" Rao"}));
    EXPECT_EQ((*steps)[2].args[1], "खेलें");
    EXPECT_TRUE((*steps)[3].args.empty());

    const struct {
        const char* script;
        const char* why;
    } faulty[] = {
        {"wait-screen Login\nfly away\n", "line 2: unknown step fly"},
        {"click\n", "line 1: click takes 1 word(s)"},
        {"type Field\n", "line 1: type takes 2 word(s)"},
        {"restart now\n", "line 1: restart takes 0 word(s)"},
        {"click-nth MainCatItem_btn\n", "line 1: click-nth takes 2 word(s)"},
        {"expect-text \"open\n", "line 1: a quoted word is not closed"},
    };
    for (const auto& c : faulty) {
        std::string why;
        EXPECT_FALSE(parseDriveScript(c.script, &why)) << c.script;
        EXPECT_EQ(why, c.why) << c.script;
    }
}

}  // namespace
}  // namespace kw::desktop
