#pragma once

// How the application runs: one embedded panel (restricted or not) or many panels.
// Modes 0 and 2 count as single-panel modes; every other mode behaves like InstanceMulti.
enum VorelInstanceMode
{
    InstanceSingle                 = 0,
    InstanceMulti                  = 1,
    InstanceSingleRestriced        = 2,
    InstanceSingleEngine           = 3,
    InstanceMultiEngine            = 4,
    InstanceSingleRestrictedEngine = 5
};
