#pragma once

// How long a wait inside a test may go on before it fails, counted as a
// test part's limits are (scripts/run-test-part.sh): in what the processes
// it watches do, never on the clock alone, so that a busy machine stretches
// a wait but never ends it.
struct WaitLimits {
    long work_ms;   // processor time the watched processes may spend in the wait
    int idle_ms;    // on the clock with no work by any of them and none ready to work at a reading
    int poll_ms;    // on the clock ready to work at fewer than one in three readings
};
