/*
 * Entry point: returns run_program's result as the process exit status.
 */
#include "flow/main_routine.h"

int main() { return run_program(); }
