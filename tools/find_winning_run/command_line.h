#pragma once

#include <string>

#include "search.h"

// The stages a goal's run plays: the main game and ULTRA from stage 1 to the
// ending stage, the extra area its own two.
constexpr short ending_stage = 25;
constexpr short extra_first_stage = 29;
constexpr short extra_last_stage = 30;

enum class Goal { main, extra, ultra };

struct Options {
    std::string data = ".";
    std::string out;
    Goal goal = Goal::main;
    short difficulty = 3;
    LookAhead look;
    std::string resume;
    short resume_until = 0;
    short stop_at = 0;
    bool help = false;   // --help: the usage was printed, nothing more to do
};

// Reads the command line into `o`. A bad one is refused before any search
// starts: false, with a line naming the option and what it takes, then the
// usage line, on stderr. --help prints the usage on stdout and sets o.help.
bool read_options(int argc, char** argv, Options& o);
