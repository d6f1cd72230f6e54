#pragma once

#include "platform/ads_service.h"
#include "platform/audio_output.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/network.h"
#include "platform/notification_permission.h"
#include "platform/preferences.h"
#include "platform/surface.h"

namespace platform {

/// Everything a port provides. The services outlive the app that is given them.
struct Services {
    Preferences& preferences;
    Clock& clock;
    Log& log;
    Device& device;
    Network& network;
    Backend& backend;
    AdsService& ads;
    GamesService& games;
    NotificationPermission& notifications;
    AudioOutput& audio;
    Surface& surface;
};

}  // namespace platform
