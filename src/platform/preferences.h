#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// The persistent key-value store. A key that is absent, or holds another type, reads as the fallback. It reads its own
/// writes at once, whenever they reach the disk.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Makes every change durable, now or, in a port that saves off the main thread, soon after; either way the game
    /// goes on at once. A port that saves at once throws when it can't; one that saves later tells its log instead. The
    /// changes then stay in memory for the next try.
    virtual void Flush() = 0;
    /// Like `Flush`, and then tells `done` on this thread, at once or later, whether the changes reached the disk.
    virtual void FlushThen(std::function<void(bool saved)> done) {
        try {
            Flush();
        } catch (...) {
            done(false);
            throw;
        }
        done(true);
    }
};

}  // namespace platform
