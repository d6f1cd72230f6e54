#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The persistent key-value store. A key that is absent, or holds another type, reads as the fallback.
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

    /// Makes every change durable. Throws when it can't; the changes then stay in memory for the next try.
    virtual void Flush() = 0;
};

}  // namespace platform
