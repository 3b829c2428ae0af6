#pragma once

#include <string>

// One run of a tool of the build (tools/NAME) with its arguments, as a shell
// would run it: its exit status (-1 when it did not exit) and its stdout and
// stderr together.
struct ToolRun {
    int status;
    std::string output;
};
ToolRun run_tool(const char* name, const std::string& arguments);
// One shell command line, run the same way.
ToolRun run_command(const std::string& command);

// Whether a program of that name is found on PATH.
bool on_path(const std::string& program);

// A path as one shell word.
std::string in_quotes(const std::string& path);
