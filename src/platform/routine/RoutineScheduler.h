#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace rg {

class Component;
class Clock;

struct RoutineEntry {
    uint32_t id = 0;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle top;
    Routine::Handle leaf;  // the innermost routine, whose wait decides when the chain resumes
    int running = 0;       // resumes in progress (a routine may stop itself while it runs)
    bool stopped = false;
    bool done = false;
};

// Resumes the routines of every component at the points of the frame the world gives.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    size_t count() const;
    // The components whose routines still run (one entry per routine), for telling who holds them.
    std::vector<const Component*> owners() const;

    void ResumeFrame();  // after Update
    void ResumeFixed();  // after each fixed step's trigger callbacks
    void OnFixedStep() { ++fixedStepIndex_; }

    const Clock& clock() const { return clock_; }
    int64_t fixedStepIndex() const { return fixedStepIndex_; }

private:
    void Run(RoutineEntry& entry);
    void Purge();
    static void DestroyChain(RoutineEntry& entry);

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::vector<std::unique_ptr<RoutineEntry>> free_;  // ended entries, kept for the next starts
    uint32_t nextId_ = 1;
    int64_t fixedStepIndex_ = 0;
    int passes_ = 0;  // resume passes in progress; entries are only removed outside them
};

}  // namespace rg
