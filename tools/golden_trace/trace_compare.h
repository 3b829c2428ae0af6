#pragma once

#include <string>
#include <vector>

#include "trace_script.h"

// The comment lines a trace file starts with: what ran, and the columns.
std::string trace_file_header(const TraceScript& script);
std::string join_lines(const std::vector<std::string>& lines);
bool write_text_file(const std::string& path, const std::string& text);

// Compares a run's lines with a trace file; on a difference prints the first
// frame that differs, the field groups that differ on it and both lines, and
// returns false.
bool check_trace(const TraceScript& script, const std::string& golden_path, const std::vector<std::string>& lines);
