// The parts of the wallet messages that need no server: the partner banner list's checks, the
// general notification's checks, the withdrawal mail's body and message, and the outbox's
// waits between tries.
#include "server/src/wallet/mail.hpp"
#include "server/src/wallet/notices.hpp"
#include "server/src/wallet/outbox_worker.hpp"
#include "server/src/wallet/partners.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace kw::server;

namespace {

std::string banners(const std::string& entries) {
    return R"({"banners": [)" + entries + "]}";
}

std::string banner(const std::string& link, const std::string& pic = "/pictures/partners/a.png",
                   const std::string& sku = "a") {
    return R"({"name": "A", "link": ")" + link + R"(", "pic": ")" + pic + R"(", "sku_name": ")" +
           sku + R"("})";
}

}  // namespace

TEST(PartnerList, TakesOnlyWebLinksAndPicturesItServesOrAddresses) {
    const auto list = PartnerList::parse(
        banners(banner("https://games.example/") + "," +
                banner("http://x.example/p?q=1", "https://cdn.example/b.png", "b")));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].skuName, "b");
    EXPECT_EQ(PartnerList::bySku(list, "b"), &list[1]);
    EXPECT_EQ(PartnerList::bySku(list, "c"), nullptr);

    const std::string refused[] = {
        banners(banner("javascript:alert(1)")),
        banners(banner("intent://scan/#Intent;end")),
        banners(banner("file:///etc/passwd")),
        banners(banner("https:///nohost")),
        banners(banner("https://a.example/x y")),
        banners(banner("https://a.example/", "/etc/passwd")),
        banners(banner("https://a.example/", "ftp://a.example/p.png")),
        banners(banner("https://a.example/") + "," + banner("https://b.example/")),  // sku twice
        R"({"banners": [{"name": "A", "link": "https://a.example/", "pic": "/pictures/a.png"}]})",
        R"({"banners": {}})",
        R"([])",
    };
    for (const auto& text : refused) EXPECT_THROW(PartnerList::parse(text), std::exception) << text;
}

TEST(PartnerList, AListThatDoesNotReadKeepsThePreviousOne) {
    const std::string path = ::testing::TempDir() + "/partners-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".json";
    std::ofstream(path) << banners(banner("https://a.example/"));
    PartnerList list;
    ASSERT_TRUE(list.load(path));
    ASSERT_EQ(list.banners()->size(), 1u);
    std::ofstream(path) << banners(banner("javascript:x"));
    EXPECT_FALSE(list.reload());
    EXPECT_EQ(list.banners()->size(), 1u);
    std::remove(path.c_str());
    EXPECT_TRUE(list.reload());  // no file: no banners
    EXPECT_TRUE(list.banners()->empty());
}

TEST(Notices, TheOperatorsTextIsChecked) {
    EXPECT_EQ(Notices::check("hindi", "नमस्ते", "पहली पंक्ति\nदूसरी"), "");
    EXPECT_NE(Notices::check("English", "t", "x"), "");
    EXPECT_NE(Notices::check("english", "", "x"), "");
    EXPECT_NE(Notices::check("english", "t", ""), "");
    EXPECT_NE(Notices::check("english", std::string(101, 'a'), "x"), "");
    EXPECT_NE(Notices::check("english", "t", std::string(1001, 'a')), "");
    EXPECT_NE(Notices::check("english", "a\nb", "x"), "");
    EXPECT_NE(Notices::check("english", "t", "a\rb"), "");
}

TEST(WithdrawalMail, FourLinesInTheFormsOrderAndHeadersThatCannotBeSplit) {
    const std::string body = withdrawalBody({"Asha", "+91 1", "a@b.example", "12 MG Road"});
    EXPECT_EQ(body,
              "User Name :- Asha\n Number :- +91 1\n GMail :- a@b.example\n Address :- 12 MG Road");
    MailMessage m{"box@example", "box@example", kWithdrawalSubject, body, "acc\r\nBcc: x@y", "1@k"};
    const std::string mime = mimeMessage(m, 0);
    EXPECT_EQ(mime.rfind("Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n", 0), 0u);
    EXPECT_NE(mime.find("Subject: PLAY AND EARN MONEY USER CASH WITHDRSWAL\r\n"),
              std::string::npos);
    EXPECT_NE(mime.find("X-Kwelmora-Account: accBcc: x@y\r\n"), std::string::npos);
    EXPECT_EQ(mime.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(mime.find("Content-Transfer-Encoding: base64\r\n\r\n"), std::string::npos);
}

TEST(OutboxWorker, WaitsDoubleUpToTheLongest) {
    const struct {
        int attempts, maxSeconds;
        std::int64_t ms;
    } cases[] = {{1, 600, 2000}, {2, 600, 4000}, {3, 600, 8000},       {10, 600, 600000},
                 {1, 1, 1000},   {5, 1, 1000},   {40, 86400, 86400000}};
    for (const auto& c : cases)
        EXPECT_EQ(OutboxWorker::retryDelayMs(c.attempts, c.maxSeconds), c.ms)
            << c.attempts << " " << c.maxSeconds;
}
