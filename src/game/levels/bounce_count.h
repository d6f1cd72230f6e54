#pragma once

#include "engine/app.h"

namespace game {

/// What is left of the running attempt's bounce budget. It goes below zero when the ghost bounces once too often.
class BounceCountSO : public engine::Manager<BounceCountSO> {
public:
    int BounceCount() const { return _bounceCount; }
    void SetBounceCount(int value) {
        _bounceCount = value;
        OnBounceCountChanged.Raise(value);
    }

    /// Raised by every write, even of the same value.
    engine::Event<int> OnBounceCountChanged;

private:
    int _bounceCount = 0;
};

}  // namespace game
