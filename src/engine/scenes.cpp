/*
 * Switches between the scenes of the build. Requests are only recorded, `Load` as a single index
 * that a later call overwrites and `LoadHeld` as a weak reference to the caller's handle, and
 * `Update` carries them out. `Activate` then clears the old scene, builds the new one under a
 * fresh root, enables it and raises `sceneLoaded`.
 */
#include "engine/scenes.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app.h"

namespace engine {

Scenes::Scenes(Stage& stage, std::vector<SceneDefinition> definitions)
    : _stage(stage), _definitions(std::move(definitions)) {}

const SceneDefinition& Scenes::Definition(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count()) {
        throw std::out_of_range("The build has no scene with index " + std::to_string(buildIndex));
    }
    return _definitions[static_cast<std::size_t>(buildIndex)];
}

int Scenes::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(_definitions, name, &SceneDefinition::name);
    if (found == _definitions.end()) throw std::out_of_range("The build has no scene named " + std::string(name));
    return static_cast<int>(found - _definitions.begin());
}

void Scenes::Load(int buildIndex) {
    // Called for its range check alone, so that a bad index throws at the request and not later in
    // `Update`.
    Definition(buildIndex);
    _requested = buildIndex;
}

std::shared_ptr<SceneLoad> Scenes::LoadHeld(int buildIndex) {
    Definition(buildIndex);
    auto load = std::make_shared<SceneLoad>();
    load->_index = buildIndex;
    _held.push_back(load);
    return load;
}

void Scenes::Update() {
    if (_requested) Activate(*std::exchange(_requested, std::nullopt));
    // The list is taken out first, since a scene activated here may ask for held loads of its own,
    // which must not grow the list being walked. A load allowed before its first pass goes from 0
    // straight to 1.
    for (const auto& held : std::exchange(_held, {})) {
        const auto load = held.lock();
        if (!load) continue;
        if (load->_allowed) {
            Activate(load->_index);
            load->_progress = 1;
        } else {
            load->_progress = SceneLoad::kReady;
            _held.push_back(load);
        }
    }
}

void Scenes::Activate(int buildIndex) {
    App& app = App::Current();
    _stage.ClearScene();
    // Set before the build, so that code run by the new scene already reads its own index and
    // name.
    _active = buildIndex;
    app.Guard([this] { Definition(_active).build(_stage.SceneRoot()); });
    _stage.SceneRoot().SetActive(true);
    app.Guard([this] { sceneLoaded.Raise(); });
}

}  // namespace engine
