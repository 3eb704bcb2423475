#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/BodyTable.h"
#include "platform/physics/ContactEventQueue.h"

namespace engine {

// Box2D tests sensors only where bodies stand after a step, and its
// continuous collision skips sensors, so a small fast body could jump over
// a thin trigger. After each step this sweeps every body that moved more
// than half its smallest box size along its path; a trigger it crossed
// without overlapping at either end is reported as a begin and an end in
// that step. The same goes for solid pairs of KinematicPairs, which Box2D
// never sees at all. Slower bodies cannot skip anything, so they are left
// alone.
class TriggerSweep {
public:
    // Before the step: note where every body starts.
    static void remember_start(BodyTable& table);
    // After the step.
    void run(const b2World& world, const BodyTable& table, ContactEventQueue& events);

private:
    void sweep_body(std::uint32_t index, const b2World& world, const BodyTable& table, ContactEventQueue& events) const;
    bool is_mover(std::uint32_t index) const;

    std::vector<std::uint32_t> movers_;  // sorted slot indices, kept for its capacity
};

// A body's path through the current step: from where it started to where
// it stands now.
b2Sweep step_sweep(const BodySlot& slot);

}  // namespace engine
