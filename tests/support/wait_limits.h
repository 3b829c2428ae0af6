#pragma once

// How long a wait inside a test may go on before it fails, counted as a
// test part's limits are (scripts/run-test-part.sh): in what the processes
// it watches do, never on the clock alone, so that a busy machine stretches
// a wait but never ends it. The values, with what each was set from, are
// kept beside the parts' own limits in tests/CMakeLists.txt, which writes
// them into a source of the build for the build's kind (normal or
// sanitized).
struct WaitLimits {
    long work_ms;   // processor time the watched processes may spend in the wait
    int idle_ms;    // on the clock with no work by any of them and none ready to work at a reading
    int poll_ms;    // on the clock ready to work at fewer than one in three readings
};

// a helper process's start (a server, a window manager)
extern const WaitLimits helper_start_limits;
// the game's window mapped, from the start, or a window changed shown whole
extern const WaitLimits window_limits;
// the title's menu shown, from the window mapped
extern const WaitLimits title_limits;
// the game's end, from a close request
extern const WaitLimits exit_limits;
// the window gone, from a close request
extern const WaitLimits close_limits;
// the game's end, from a start that fails before its first frame
extern const WaitLimits failed_start_limits;
// the kit in the test's own process drawing frames until the server shows them
extern const WaitLimits kit_frames_limits;
// the run finder's search, to a point of it or to its end
extern const WaitLimits search_limits;
// processes told to end (sent a signal, or their parent gone), until they have
extern const WaitLimits ending_limits;
