#include "server/src/static_files.hpp"
#include "server/src/http_routes.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kw::server;
namespace fs = std::filesystem;

namespace {

HttpRequest get(const std::string& path, std::map<std::string, std::string> headers = {}) {
    HttpRequest r;
    r.method = "GET";
    r.path = path;
    r.target = path;
    r.headers = std::move(headers);
    return r;
}

}  // namespace

TEST(StaticFiles, ServesOnlyPicturesInsideTheRoot) {
    kwtest::TempDir dir;
    dir.write("pictures/flags/in.png", "PNGDATA");
    dir.write("pictures/a b.jpg", "JPG");
    dir.write("pictures/.hidden.png", "H");
    dir.write("pictures/notes.txt", "T");
    dir.write("secret.png", "SECRET");
    dir.write("pictures-other/x.png", "OTHER");
    fs::create_symlink(dir.path() / "secret.png", dir.path() / "pictures/escape.png");
    fs::create_symlink(dir.path() / "pictures-other", dir.path() / "pictures/outdir");
    fs::create_symlink(dir.path() / "pictures/flags/in.png", dir.path() / "pictures/alias.png");
    StaticFiles files(dir.path() / "pictures", 600);

    struct Case {
        const char* relative;
        int status;
        const char* type;
    };
    const Case cases[] = {
        {"flags/in.png", 200, "image/png"},
        {"a%20b.jpg", 200, "image/jpeg"},
        {"alias.png", 200, "image/png"},  // a link that stays inside is fine
        {"../secret.png", 404, ""},
        {"flags/../../secret.png", 404, ""},
        {"%2e%2e/secret.png", 404, ""},
        {"%2E%2E%2Fsecret.png", 404, ""},
        {"flags/..%2F..%2Fsecret.png", 404, ""},
        {"..%5csecret.png", 404, ""},
        {"escape.png", 404, ""},  // a link out of the root
        {"outdir/x.png", 404, ""},
        {"./flags/in.png", 404, ""},
        {"flags//in.png", 404, ""},
        {"/etc/passwd", 404, ""},
        {"%00.png", 404, ""},
        {"flags/in.png%00.png", 404, ""},
        {"bad%zzescape.png", 404, ""},
        {".hidden.png", 404, ""},
        {"notes.txt", 404, ""},  // not a picture type
        {"flags", 404, ""},
        {"missing.png", 404, ""},
        {"", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto r = files.serve(get("/pictures/" + std::string(c.relative)), c.relative);
        EXPECT_EQ(r.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(r.header("Content-Type"), c.type);
        }
        EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
        EXPECT_EQ(r.body.find("OTHER"), std::string::npos);
    }
}

TEST(StaticFiles, EtagFollowsTheContentAndAnswers304) {
    kwtest::TempDir dir;
    dir.write("pictures/p.png", "one");
    StaticFiles files(dir.path() / "pictures", 600);
    const auto first = files.serve(get("/pictures/p.png"), "p.png");
    ASSERT_EQ(first.status, 200);
    const std::string etag = first.header("ETag");
    EXPECT_EQ(first.header("Cache-Control"), "public, max-age=600");
    EXPECT_EQ(first.body, "one");

    for (const std::string& header : {etag, "W/" + etag, "\"other\", " + etag, std::string("*")}) {
        SCOPED_TRACE(header);
        const auto r = files.serve(get("/pictures/p.png", {{"if-none-match", header}}), "p.png");
        EXPECT_EQ(r.status, 304);
        EXPECT_EQ(r.body, "");
        EXPECT_EQ(r.header("ETag"), etag);
    }
    EXPECT_EQ(files.serve(get("/pictures/p.png", {{"if-none-match", "\"other\""}}), "p.png").status,
              200);

    // A changed picture gets a new tag, so a cached copy is not reused.
    dir.write("pictures/p.png", "two, longer");
    const auto changed = files.serve(get("/pictures/p.png", {{"if-none-match", etag}}), "p.png");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), etag);

    HttpRequest post = get("/pictures/p.png");
    post.method = "POST";
    EXPECT_EQ(files.serve(post, "p.png").status, 405);
}
