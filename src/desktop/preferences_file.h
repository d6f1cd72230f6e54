#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/log.h"
#include "platform/preferences.h"

namespace desktop {

/// Preferences kept as one flat JSON object.
///
/// A flush writes `NAME.new` and renames it over the file, so the file is whole at every instant; the state before it
/// stays as `NAME.previous`. A damaged file is kept as `NAME.damaged-N`, and the previous state takes its place.
class PreferencesFile final : public platform::Preferences {
public:
    /// An absent file is an empty store. Throws when the file exists but can't be read.
    PreferencesFile(std::filesystem::path file, platform::Log& log);

    bool HasKey(std::string_view key) const override { return _values.contains(key); }
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;

    void SetInt(std::string_view key, int value) override;
    /// JSON has neither infinity nor NaN: they are stored as the largest float and as zero.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { _values.clear(); }

    void Flush() override;

    /// How many times the calling thread has replaced a file: for measuring.
    static int SavesOnThisThread();

private:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

    static std::optional<Values> Parse(std::string_view text);
    template <class T>
    const T* Find(std::string_view key) const;
    void Recover(platform::Log& log);
    void Replace(std::string_view text) const;

    std::filesystem::path _file;
    Values _values;
    /// What the file holds; none while it is damaged.
    std::optional<Values> _stored;
};

}  // namespace desktop
