/*
 * Runs coroutines across frames. Each wait records, on the promise of the outermost routine, when
 * to go on and which nested coroutine is asleep. `ResumeThoseDue` compares these alarms with the
 * app's clock and resumes the sleeping coroutine directly; when an awaited routine ends, control
 * passes on to its caller within the same resume.
 */
#include "engine/routine.h"

#include "engine/app.h"

namespace engine {

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::Call::await_resume() const {
    if (inner.promise().error) std::rethrow_exception(inner.promise().error);
}

// The inner routine takes over the caller's `outermost`, so a wait at any depth sets the one alarm
// that the set looks at.
Routine::Call Routine::promise_type::await_transform(const Routine& inner) {
    inner._handle.promise().caller = Handle::from_promise(*this);
    inner._handle.promise().outermost = outermost;
    return {{{}, inner._handle}, inner._handle};
}

std::suspend_always Routine::promise_type::Sleep(float gameSeconds, float realSeconds) {
    // Sums of frame lengths fall a hair short of round numbers, which must not cost a whole frame.
    constexpr double kSlack = 1e-6;
    const Time& time = App::Current().time;
    outermost->sleeper = Handle::from_promise(*this);
    // The frame bound keeps even a zero wait from ending in the same frame. A wait of 1.2 game
    // seconds begun in frame 10 at game time 5 ends in frame 11 at the earliest, once game time
    // reaches about 6.199999.
    outermost->alarm = {time.Frame() + 1, time.GameTime() + gameSeconds - kSlack,
                        time.RealTime() + realSeconds - kSlack};
    return {};
}

struct RoutineSet::Entry {
    explicit Entry(Routine started) : routine(std::move(started)) {}

    Routine routine;
    bool ended = false;
};

// Only marks the entry; `ResumeThoseDue` then skips it and drops it at the end of its pass.
void RoutineSet::Handle::Stop() const {
    if (const auto entry = _entry.lock()) entry->ended = true;
}

RoutineSet::Handle RoutineSet::Start(Routine routine) {
    const auto entry = std::make_shared<Entry>(std::move(routine));
    _entries.push_back(entry);
    Resume(*entry);
    Handle handle;
    handle._entry = entry;
    return handle;
}

void RoutineSet::ResumeThoseDue() {
    const Time& time = App::Current().time;
    // By index and by copy: a routine may start others, or stop them all and itself with them.
    for (std::size_t i = 0; i < _entries.size(); ++i) {  // NOLINT(modernize-loop-convert)
        const auto entry = _entries[i];
        const Routine::Alarm& alarm = entry->routine._handle.promise().alarm;
        if (!entry->ended && time.Frame() >= alarm.frame && time.GameTime() >= alarm.gameTime &&
            time.RealTime() >= alarm.realTime) {
            Resume(*entry);
        }
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->ended; });
}

void RoutineSet::StopAll() {
    // The list is emptied before the routines are destroyed, so destructors of their locals that
    // reach this set find it empty.
    const auto stopped = std::exchange(_entries, {});
}

void RoutineSet::Resume(Entry& entry) {
    const Routine::Handle handle = entry.routine._handle;
    handle.promise().sleeper.resume();
    if (!handle.done()) return;
    entry.ended = true;
    // An inner routine's exception is rethrown into its caller first, so only what the outermost
    // one lets through arrives here.
    if (handle.promise().error) App::Current().ReportUncaught(handle.promise().error);
}

}  // namespace engine
