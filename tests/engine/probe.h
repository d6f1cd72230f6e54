/*
 * Turns the callbacks a component receives into text lines, so a test can compare their order with
 * a plain list. Each override hands a short word to one private helper, which puts the owner's
 * name in front and appends the line to a journal owned by the test.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

using Journal = std::vector<std::string>;

/// Writes the callbacks it gets into a journal, as "object:callback".
class Probe : public Component {
public:
    explicit Probe(Journal& journal) : _journal(journal) {}

private:
    void Note(const std::string& what) { _journal.push_back(Owner().Name() + ":" + what); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }
    void OnCollisionStart(Object& other) override { Note("hit " + other.Name()); }
    void OnTriggerEnter(Object& other) override { Note("enter " + other.Name()); }
    void OnTriggerExit(Object& other) override { Note("exit " + other.Name()); }

    // Held by reference, so the journal must outlive the probe, whose last line may come from its
    // destruction.
    Journal& _journal;
};

// Leaves the journal empty, so the next check sees just the lines written after this one.
inline Journal Take(Journal& journal) {
    return std::exchange(journal, {});
}

}  // namespace engine
