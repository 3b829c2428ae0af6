#pragma once

// The whole program: start-up, the scene loop, shutdown. Returns the exit status.
int run_program();
