#pragma once
#include "game/platform/Platform.hpp"
#include "sim/SimAdNetwork.hpp"
#include "sim/SimAnalytics.hpp"
#include "sim/SimAssets.hpp"
#include "sim/SimAudioPlayer.hpp"
#include "sim/SimClock.hpp"
#include "sim/SimDebugTools.hpp"
#include "sim/SimDevice.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimGamePlatform.hpp"
#include "sim/SimHttpClient.hpp"
#include "sim/SimLogSink.hpp"
#include "sim/SimNativeBridge.hpp"
#include "sim/SimPushMessaging.hpp"
#include "sim/SimRandom.hpp"
#include "sim/SimSettingsStore.hpp"
#include "sim/SimSmtpClient.hpp"
#include "sim/SimSocialSdk.hpp"
#include "sim/SimSocketIoClient.hpp"

namespace kw::sim {

// One of each simulated facility, on one EventQueue and one virtual clock. It outlives
// the Worlds built on it, as a device outlives runs of the app.
class SimPlatform {
  private:
    // First, so they exist before the facilities that hold references to them.
    platform::EventQueue queue_;
    SimClock clock_;
    SimEvents events_{queue_};

  public:
    SimPlatform();
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    // The facilities as the core sees them, every pointer set.
    const platform::Platform& platform() const { return platform_; }

    platform::EventQueue& queue() { return queue_; }
    SimEvents& events() { return events_; }
    SimClock& clock() { return clock_; }

    SimSettingsStore settings;
    SimSocketIoClient socket{events_, &clock_};
    SimHttpClient http{events_, &clock_};
    SimAudioPlayer audio;
    SimSocialSdk social{events_};
    SimGamePlatform gamePlatform{events_};
    SimPushMessaging push;
    SimAnalytics analytics;
    SimAdNetwork ads{events_};
    SimNativeBridge bridge;
    SimDeviceAddress deviceAddress;
    SimLogViewer logViewer;
    SimSmtpClient smtp{events_};
    SimDevice device{events_, &clock_};
    SimRandom random;
    SimAssets assets;
    SimLogSink log;

    // A new run of the game on this platform (an app restart): callbacks, handlers and
    // queued notices of the old run are dropped; stored settings, scripts and records stay.
    void newRun();

  private:
    platform::Platform platform_;
};

}  // namespace kw::sim
