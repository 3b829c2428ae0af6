/*
 * Runs a shell command through popen with stderr merged into stdout and gathers everything it
 * prints along with its exit status. on_path searches PATH by hand, one directory at a time.
 */
#include "support/tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "support/build_paths.h"

ToolRun run_tool(const char* name, const std::string& arguments)
{
    return run_command(std::string("'") + tools_folder() + "/" + name + "' " + arguments);
}

ToolRun run_command(const std::string& line)
{
    // Sends stderr into the pipe as well, so the output holds both streams in the order the shell
    // wrote them.
    std::string command = line + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = pclose(pipe);
    // Gives -1 when the command was ended by a signal or pclose failed.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string in_quotes(const std::string& path) { return "'" + path + "'"; }

bool on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // Falls back to these two folders only when PATH is unset.
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        // An empty entry, as in "a::b", gives an empty dir, so the check looks at "/program".
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}
