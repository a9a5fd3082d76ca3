#pragma once
#include "game/platform/AdNetwork.hpp"
#include "game/platform/Analytics.hpp"
#include "game/platform/AudioPlayer.hpp"
#include "game/platform/DebugTools.hpp"
#include "game/platform/Device.hpp"
#include "game/platform/EventQueue.hpp"
#include "game/platform/GamePlatform.hpp"
#include "game/platform/HttpClient.hpp"
#include "game/platform/NativeBridge.hpp"
#include "game/platform/PushMessaging.hpp"
#include "game/platform/SettingsStore.hpp"
#include "game/platform/SmtpClient.hpp"
#include "game/platform/SocialSdk.hpp"
#include "game/platform/SocketIoClient.hpp"

namespace kw::platform {

// Every facility the core uses, provided by a front end (desktop) or by the
// simulated platform (tests). The front end owns the objects; they outlive the game.
struct Platform {
    EventQueue* events = nullptr;
    SettingsStore* settings = nullptr;
    SocketIoClient* socket = nullptr;
    HttpClient* http = nullptr;
    AudioPlayer* audio = nullptr;
    SocialSdk* social = nullptr;
    GamePlatform* gamePlatform = nullptr;
    PushMessaging* push = nullptr;
    Analytics* analytics = nullptr;
    AdNetwork* ads = nullptr;
    NativeBridge* bridge = nullptr;
    DeviceAddress* deviceAddress = nullptr;
    LogViewer* logViewer = nullptr;
    SmtpClient* smtp = nullptr;
    Device* device = nullptr;
    Random* random = nullptr;
    Assets* assets = nullptr;
    LogSink* log = nullptr;
};

}  // namespace kw::platform
