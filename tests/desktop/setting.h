#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace desktop {

/// Sets an environment variable, or unsets it when `value` is null, for as long as it exists.
class Setting {
public:
    Setting(const char* name, const char* value) : _name(name) {
        if (const char* before = std::getenv(name)) _before = before;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;
    ~Setting() { _before ? setenv(_name, _before->c_str(), 1) : unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _before;
};

}  // namespace desktop
