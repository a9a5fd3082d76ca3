#pragma once
#include <memory>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/platform/SocialSdk.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// Class-wide state of the social login: the friends' ids of the last friend list.
struct FacebookSdkManagerStatics {
    std::string list = "";
};

// The social-network login: the SDK's start, login and logout, the name and picture
// requests, and the register / transfer / login request that the picture answer sends
// according to the stored "LoginStatus". One instance lives for the whole run (on the
// start screen; a second copy removes itself), registered as the shell's SocialLogin.
//
// The access token never reaches the log (it is a log secret from the moment it is
// read), the screen or the settings store; it goes to the server inside the picture
// address and in the request field "token".
class FacebookSdkManager : public Behaviour, public SocialLogin {
  public:
    FacebookSdkManager(World& world, View* host, const nlohmann::json& params);
    ~FacebookSdkManager() override;

    static FacebookSdkManager* Inst(World& world);

    bool HaveReferCode = false;
    std::string picurl = "";  // the last picture address built

    // SocialLogin.
    void Init() override;
    void Login(bool haveReferCode) override;
    void TransferFacebookSignIn() override;
    void LogOut() override;

    void GetFriendsPlayingThisGame();
    void Share();

    void awake() override;

  private:
    void login();
    void AuthCallback();
    void InitCallback();
    void OnHideUnity(bool gameShown);
    void CheckFacebookLogin();
    void RequestNameAndPicture();
    void DispName(const platform::GraphResult& result);
    void GetPicture(const platform::GraphResult& result);
    // The picture address of the current token (and the token made a log secret).
    std::string PictureUrl(const platform::AccessToken& token);
    platform::SocialSdk* sdk() const;

    bool duplicate_ = false;
    bool initPending_ = false;   // the SDK's start has not reported yet
    bool loginWaiting_ = false;  // a login waits for that report
};

}  // namespace kw
