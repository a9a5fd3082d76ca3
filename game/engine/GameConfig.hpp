#pragma once
#include <string>

namespace kw {

// Build settings of the game: addresses of the outside servers and the fixed values
// the screens use. The front end fills them (defaults suit a local development server).
struct GameConfig {
    std::string configServerUrl = "http://127.0.0.1:7350";  // serves /v1/keyword/list
    std::string gameServerUrl = "http://127.0.0.1:7350";    // Socket.IO
    std::string pushTopic = "kwelmora";
    std::string shareLink = "https://kwelmora.example/play";
    std::string testPictureUrl = "http://127.0.0.1:7350/pictures/avatars/guest.png";
    std::string testPushToken = "TEST";
    std::string testEmail = "test@kwelmora.example";
    std::string qurekaFallbackLink = "https://kwelmora.example/quiz";
    std::string gameZopFallbackLink = "https://kwelmora.example/games";
    std::string mailTo = "withdraw@kwelmora.example";
    std::string language = "";  // empty: the stored language
    // How long the loading panel waits for a server answer before it gives up and shows the
    // no-connection panel, in seconds.
    double requestTimeoutSeconds = 15;
};

}  // namespace kw
