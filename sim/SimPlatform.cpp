/*
 * Wires the simulated facilities into one table of pointers for the core and resets some of them
 * between runs. The pointers refer to members of this same object, so the table is valid only
 * while that object lives.
 */
#include "sim/SimPlatform.hpp"

namespace kw::sim {

SimPlatform::SimPlatform() {
    platform_.events = &queue_;
    platform_.settings = &settings;
    platform_.socket = &socket;
    platform_.http = &http;
    platform_.audio = &audio;
    platform_.social = &social;
    platform_.gamePlatform = &gamePlatform;
    platform_.push = &push;
    platform_.analytics = &analytics;
    platform_.ads = &ads;
    platform_.bridge = &bridge;
    platform_.deviceAddress = &deviceAddress;
    platform_.logViewer = &logViewer;
    platform_.smtp = &smtp;
    platform_.device = &device;
    platform_.random = &random;
    platform_.assets = &assets;
    platform_.log = &log;
}

// Settings and the random source are not touched, so unused scripted numbers carry over.
void SimPlatform::newRun() {
    events_.newRun();
    socket.newRun();
    http.newRun();
    social.newRun();
    gamePlatform.newRun();
    push.newRun();
    ads.newRun();
}

}  // namespace kw::sim
