#pragma once

#include <iostream>

#include "platform/log.h"

namespace desktop {

/// Writes plain entries to the standard output, and warnings and worse to the standard error.
class ConsoleLog final : public platform::Log {
public:
    void Write(platform::LogType type, std::string_view message) override {
        (type == platform::LogType::Log ? std::cout : std::cerr) << message << '\n' << std::flush;
    }
};

}  // namespace desktop
