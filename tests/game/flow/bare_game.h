#pragma once

#include "engine/widgets.h"
#include "game/flow/pause_panel.h"
#include "game/flow/scene_transition_manager.h"
#include "scenes/screens.h"
#include "support/rig.h"

namespace game {

/// The real splash, followed by bare scenes. Each has a button "Go" that leads to level 1, and a hidden pause panel.
struct BareGame : support::Rig {
    /// Counts the back keys that reach its scene, and asks the gate for each as a menu does.
    class BackKeyListener : public engine::Component {
    public:
        explicit BackKeyListener(int& presses) : _presses(presses) {}

    private:
        void OnFrame() override {
            if (!engine::App::Current().input.BackPressed()) return;
            ++_presses;
            Transitions().HasInternetConnection();
        }

        int& _presses;
    };

    BareGame() { backend.values = scenes::BuiltInRemoteValues(); }
    ~BareGame() override { Kill(); }

    static SceneTransitionManager& Transitions() { return *SceneTransitionManager::Instance(); }

    /// Runs the splash's first frame.
    BareGame& Begin() {
        const auto bare = [this](engine::Object& root) { Build(root); };
        Start({{"Splash", scenes::BuildSplash}, {"_MainMenu", bare}, {"Level Select", bare}, {"l_aa", bare}});
        return *this;
    }

    BareGame& Launch() { return Begin().Reach("_MainMenu"); }

    /// Stops in the scene's first frame.
    BareGame& Reach(const std::string& scene) {
        if (!WaitUntil([&] { return Scene() == scene; })) throw std::runtime_error(scene + " never came");
        return *this;
    }

    engine::Ref<engine::Object> pausePanel;
    int scenesBuilt = 0;
    int taps = 0;
    int backKeys = 0;

private:
    void Build(engine::Object& root) {
        ++scenesBuilt;
        engine::Object& canvas = engine::Canvas::AddTo(root, "Screen", 0);
        canvas.Add<BackKeyListener>(backKeys);
        canvas.AddChild("Go").Stretch().Add<engine::Button>().onClick.Attach([this] {
            ++taps;
            Transitions().LoadLevelSceneTransit("l_aa");
        });
        pausePanel = canvas.AddChild("PausePanel").SetActive(false);
        pausePanel->Add<PausePanel>();
    }
};

}  // namespace game
