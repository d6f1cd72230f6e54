#pragma once

#include "engine/drawing.h"

namespace game {

/// Marks the goal: the trigger beside it wins the level.
class Destination : public engine::Component {};

/// Lays a line out as a ring in a brightened colour of the selected theme, once.
class DrawCircle : public engine::Component {
public:
    struct Settings {
        int verticesPoints = 100;
        float radius = 1;
        float startWidthOfLineRenderer = 0.5f;
        float endWidthOfLineRenderer = 0.5f;
        float colorMultiplier = 2.2f;
    };

    DrawCircle(engine::LineRenderer& lineRenderer, const Settings& settings)
        : _lineRenderer(lineRenderer), _settings(settings) {}

    /// Multiplies red, green and blue, each up to 1.
    static engine::Color AdjustColorBrightness(engine::Color color, float multiplier);

private:
    void OnFirstFrame() override { CreateCircle(_settings.verticesPoints, _settings.radius); }
    void CreateCircle(int points, float radius);

    engine::Ref<engine::LineRenderer> _lineRenderer;
    Settings _settings;
    engine::Color _themeColor;
};

}  // namespace game
