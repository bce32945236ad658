// A component that writes each hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rv::test {

using Journal = std::vector<std::string>;

// The journal without one hook's entries (fixed steps depend on the frame timing).
inline Journal Without(const Journal& j, const std::string& hook) {
    // Entries are compared whole, so a labelled one such as "a.FixedUpdate" is dropped only when
    // the caller passes it with its label.
    Journal out;
    for (const auto& e : j)
        if (e != hook)
            out.push_back(e);
    return out;
}

// The journal is borrowed and written on each hook, OnDestroy included, so it must outlive the
// component.
class Recorder : public platform::ComponentOf<Recorder> {
public:
    explicit Recorder(Journal* journal_, std::string label_ = "")
        : journal(journal_), label(std::move(label_)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Counts this recorder's own label in the shared journal; two recorders with the same label
    // count each other's entries.
    size_t CountOf(const std::string& hook) const {
        size_t n = 0;
        for (const auto& e : *journal)
            if (e == Tagged(hook))
                ++n;
        return n;
    }
    // Label "a" turns Start into "a.Start". Note and CountOf both build their text here, so what
    // is written and what is counted match.
    std::string Tagged(const std::string& hook) const { return label.empty() ? hook : label + "." + hook; }

    Journal* journal;
    std::string label;

private:
    void Note(const std::string& hook) { journal->push_back(Tagged(hook)); }
};

}  // namespace rv::test
