#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/build_paths.h"

ToolRun run_tool(const char* name, const std::string& arguments)
{
    return run_command(std::string("'") + tools_folder() + "/" + name + "' " + arguments);
}

ToolRun run_command(const std::string& line)
{
    std::string command = line + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string in_quotes(const std::string& path) { return "'" + path + "'"; }
