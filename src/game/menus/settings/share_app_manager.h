#pragma once

#include <string>

#include "engine/app.h"

namespace game {

class ShareAppManager : public engine::Manager<ShareAppManager> {
public:
    /// Offers the store link through the system's share chooser, which only the Android build has.
    void ShareThisGame() const;
    std::string GetShareMessageWithLink() const;
};

}  // namespace game
