#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Stage;

/// One scene of the build. `build` fills the scene's root; no component is created until it has returned.
struct SceneDefinition {
    std::string name;
    Prefab build;
};

/// A load in the background. Dropping it before it is done abandons it.
class SceneLoad {
public:
    /// Where the progress stops while activation is held.
    static constexpr float kReady = 0.9f;

    /// 0 in the frame of the request, then `kReady`, then 1.
    float Progress() const { return _progress; }
    bool IsDone() const { return _progress >= 1; }
    void AllowActivation() { _allowed = true; }

private:
    friend class Scenes;

    int _index = 0;
    float _progress = 0;
    bool _allowed = false;
};

/// The scenes of the build. A new scene replaces the active one at the start of a frame, never in the middle.
/// Asking for a scene that the build lacks throws `std::out_of_range`.
class Scenes {
public:
    /// The first frame loads the scene with index 0.
    Scenes(Stage& stage, std::vector<SceneDefinition> definitions);

    int Count() const { return static_cast<int>(_definitions.size()); }
    int ActiveIndex() const { return _active; }
    const std::string& ActiveName() const { return Definition(_active).name; }

    void Load(int buildIndex);
    void Load(std::string_view name) { Load(IndexOf(name)); }
    /// Begins a load whose activation is held until it is allowed.
    [[nodiscard]] std::shared_ptr<SceneLoad> LoadHeld(int buildIndex);
    [[nodiscard]] std::shared_ptr<SceneLoad> LoadHeld(std::string_view name) { return LoadHeld(IndexOf(name)); }

    /// Raised when a new scene's components have been created.
    Event<> sceneLoaded;

private:
    friend class App;

    void Update();
    void Activate(int buildIndex);
    int IndexOf(std::string_view name) const;
    const SceneDefinition& Definition(int buildIndex) const;

    Stage& _stage;
    std::vector<SceneDefinition> _definitions;
    int _active = 0;
    std::optional<int> _requested = 0;
    std::vector<std::weak_ptr<SceneLoad>> _held;
};

}  // namespace engine
