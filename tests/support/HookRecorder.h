/*
 * Lets a test check which component hooks run and in what order, since recorders that share a
 * journal leave entries such as "a.Awake" in one sequence.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/GameObject.h"

namespace rgtest {

// Writes every hook it receives, prefixed with its label, into a shared journal.
class HookRecorder : public rg::Component {
public:
    HookRecorder(std::vector<std::string>* journal_, std::string label_)
        : journal(journal_), label(std::move(label_)) {}
    // Not owned: the vector must outlive the component, which still writes at OnDestroy. With null
    // nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

}  // namespace rgtest
