#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace desktop {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

/// Owns something that SDL made.
template <class T>
using Owned = std::unique_ptr<T, SdlDeleter>;

/// Throws `failure` with SDL's reason behind it.
[[noreturn]] inline void ThrowSdlError(std::string_view failure) {
    throw std::runtime_error(std::string(failure) + ": " + SDL_GetError());
}

/// Takes what an SDL function returned, or throws `failure` if that is null.
template <class T>
Owned<T> Own(T* object, std::string_view failure) {
    if (!object) ThrowSdlError(failure);
    return Owned<T>(object);
}

/// To be held around the few calls that touch state which SDL's libraries share between threads.
inline std::unique_lock<std::mutex> LockSdlGlobals() {
    static std::mutex mutex;
    return std::unique_lock(mutex);
}

}  // namespace desktop
