#pragma once
#include "AdNetwork.hpp"
#include "Analytics.hpp"
#include "AudioPlayer.hpp"
#include "DebugTools.hpp"
#include "Device.hpp"
#include "EventQueue.hpp"
#include "GamePlatform.hpp"
#include "HttpClient.hpp"
#include "NativeBridge.hpp"
#include "PushMessaging.hpp"
#include "SettingsStore.hpp"
#include "SmtpClient.hpp"
#include "SocialSdk.hpp"
#include "SocketIoClient.hpp"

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
