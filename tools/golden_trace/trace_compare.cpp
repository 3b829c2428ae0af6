/*
 * Builds the text of a trace file and checks a run against a stored one. trace_file_header writes
 * the comment lines and the columns line, join_lines puts the run's lines under them, and
 * write_text_file stores the whole. check_trace reads a stored file back, drops its comment and
 * empty lines, and compares what remains, line by line, with the run's frame lines and closing
 * line, naming the digest groups of the first frame line that differs.
 */
#include "trace_compare.h"

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "frame_digest.h"
#include "frontend/sortie/sortie.h"

namespace {

// Written into every header and sought again on reading, so a file whose columns line names other
// groups is refused before any frame is compared.
const std::string columns_prefix = "# columns: ";

std::vector<std::string> split_words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The groups whose columns differ; the frame number is column 0.
std::string differing_groups(const std::string& golden, const std::string& now)
{
    std::vector<std::string> a = split_words(golden), b = split_words(now);
    std::string groups;
    for (int g = 0; g < digest_group_count; ++g) {
        size_t column = static_cast<size_t>(g) + 1;
        // A column that either line lacks counts as differing, so a cut line names every group it
        // is missing.
        bool same = column < a.size() && column < b.size() && a[column] == b[column];
        if (!same) groups += (groups.empty() ? "" : ", ") + std::string(digest_group_names[g]);
    }
    return groups;
}

// Frame lines start with their number; the closing "end ..." line and "(nothing)" do not, which
// sends a difference there to the message about runs ending differently.
bool is_frame_line(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

}  // namespace

std::string trace_file_header(const TraceScript& script)
{
    // the header names the robots the picked cells hold
    std::string party;
    for (int cell : script.picks) party += (party.empty() ? "" : " ") + std::to_string(sortie_cell_robot[cell]);
    std::string upgrades;
    for (int level : script.upgrades) upgrades += (upgrades.empty() ? "" : " ") + std::to_string(level);
    std::string text = "# golden trace of " + script.name + ": stage " + std::to_string(script.stage) +
                       ", difficulty " + std::to_string(script.difficulty) + ", seed " + std::to_string(script.seed) +
                       ", party " + party + ", upgrades " + upgrades + ", " + std::to_string(script.frames) +
                       " frames\n";
    text += "# Written by scripts/regenerate-golden-trace.sh; a change goes in a commit that says why.\n";
    text += "# rand is the generator's state, score the score, a pool column live records:digest,\n";
    text += "# the others a digest of their fields.\n";
    text += columns_prefix + digest_header() + "\n";
    return text;
}

std::string join_lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

bool write_text_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // The stream's state after close reports a failed open and a failed write alike.
    return static_cast<bool>(out);
}

bool check_trace(const TraceScript& script, const std::string& golden_path, const std::vector<std::string>& lines)
{
    std::ifstream in(golden_path);
    if (!in) {
        std::printf("golden_trace: %s: cannot read %s\n", script.name.c_str(), golden_path.c_str());
        return false;
    }
    std::vector<std::string> golden;
    bool columns_match = false;
    for (std::string line; std::getline(in, line);) {
        // Lines stored with CR LF endings compare equal to the run's.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each columns line overwrites the verdict, so the last one in the file decides; a file
        // with none is refused.
        if (line.rfind(columns_prefix, 0) == 0) columns_match = line == columns_prefix + digest_header();
        if (line.empty() || line[0] == '#') continue;
        golden.push_back(line);
    }
    if (!columns_match) {
        std::printf("golden_trace: %s: %s holds other columns than '%s'\n", script.name.c_str(), golden_path.c_str(),
                    digest_header().c_str());
        return false;
    }
    // Running to the longer list turns a missing or extra line into a difference: a run that
    // stopped early meets a golden frame line against "(nothing)".
    size_t count = std::max(golden.size(), lines.size());
    for (size_t i = 0; i < count; ++i) {
        std::string want = i < golden.size() ? golden[i] : "(nothing)";
        std::string got = i < lines.size() ? lines[i] : "(nothing)";
        if (want == got) continue;
        // Every line before index i matched and each was one frame, so i counts the frames both
        // runs share.
        if (is_frame_line(want) && is_frame_line(got))
            std::printf("golden_trace: %s: first difference at frame %s in %s\n", script.name.c_str(),
                        split_words(got)[0].c_str(), differing_groups(want, got).c_str());
        else
            std::printf("golden_trace: %s: the runs end differently after %zu frames\n", script.name.c_str(), i);
        std::printf("  %s\n  golden: %s\n  now:    %s\n", digest_header().c_str(), want.c_str(), got.c_str());
        return false;
    }
    return true;
}
