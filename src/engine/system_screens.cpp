/*
 * Shows queued system screens one after another, each on a canvas in its own holder under the
 * persistent root. `OpenNext` does nothing while a canvas is open, and both opening and closing
 * end with a refresh of the app's pause.
 */
#include "engine/system_screens.h"

#include "engine/app.h"
#include "engine/drawing.h"

namespace engine {

void SystemScreens::OpenNext() {
    if (_canvas || _waiting.empty()) return;
    SystemScreen screen = std::move(_waiting.front());
    _waiting.pop_front();
    _onBack = std::move(screen.onBack);
    _canvas = _app.stage.PersistentRoot()
                  .Instantiate("System",
                               [&screen](Object& holder) {
                                   Object& canvas = Canvas::AddTo(holder, screen.name, Canvas::kSystemScreenOrder);
                                   canvas.Add<Control>();
                                   screen.build(canvas);
                               })
                  .FindChild(screen.name);
    _app.RefreshPause();
}

void SystemScreens::Close(const std::function<void()>& deliverResult) {
    if (!_canvas) return;
    // Destroys the holder that `OpenNext` made, canvas included. The reference is emptied first,
    // so the pause refresh and `deliverResult` find no screen open.
    std::exchange(_canvas, {})->Parent()->Destroy();
    _app.RefreshPause();
    if (deliverResult) deliverResult();
}

void SystemScreens::Back() const {
    if (_onBack) _app.Guard(_onBack);
}

}  // namespace engine
