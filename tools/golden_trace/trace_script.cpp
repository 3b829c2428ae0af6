/*
 * Reads an input script into a TraceScript and writes one back as text. read_trace_script takes
 * lines in any order: numbered lines are frame ranges naming the bindings held on them, and keyed
 * lines set the stage, difficulty, seed, picks, upgrades, frames and goals. Ranges and goals are
 * checked against the frame count only after the last line, and then the ranges are folded into
 * one bit mask per frame in held. format_trace_script turns held back into one line per maximal
 * run of each binding, so its output reads back to the same masks; both directions use
 * binding_names.
 */
#include "trace_script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "frontend/sortie/sortie.h"

namespace {

// Pairs a script's word with the binding index whose bit it sets in a frame's mask.
struct BindingName {
    const char* name;
    int binding;
};

// SCREEN SHOT would write files and RESET ends the stage loop, so neither is offered.
constexpr BindingName binding_names[] = {
    {"LEFT", BIND_LEFT},   {"RIGHT", BIND_RIGHT}, {"UP", BIND_UP},
    {"DOWN", BIND_DOWN},   {"SHOT", BIND_SHOT},   {"OMEGA", BIND_OMEGA_WEAPON},
    {"TURN", BIND_TURN},   {"CHANGE_LEFT", BIND_CHANGE_LEFT}, {"CHANGE_RIGHT", BIND_CHANGE_RIGHT},
    {"OK", BIND_OK},       {"CANCEL", BIND_CANCEL}, {"PAUSE", BIND_PAUSE},
};

// Accepts only a whole decimal word inside lowest-highest: "", "12x" and values strtol cannot hold
// are refused, and value is left as it was. For example, parse_int("60", 0, 59, v) fails.
bool parse_int(const std::string& word, int lowest, int highest, int& value)
{
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lowest || v > highest) return false;
    value = static_cast<int>(v);
    return true;
}

int binding_of(const std::string& word)
{
    for (const BindingName& b : binding_names)
        if (word == b.name) return b.binding;
    return -1;
}

// One range line as read, kept with its line number so that a range running past the last frame
// can still be named once the whole file is read.
struct HeldRange {
    int first, last;
    unsigned bits;
    int line;
};

constexpr int most_exit_reason = 9;
constexpr int most_goal_robots = 32;

// One goal line's words after 'goal'; "" when they make a goal, else why not.
std::string parse_goal(const std::vector<std::string>& words, ScriptGoal& goal)
{
    // The text is rebuilt from the words with single spaces; missed_goals and format_trace_script
    // repeat it as it stands.
    goal.text = "goal";
    for (const std::string& w : words) goal.text += " " + w;
    goal.numbers.clear();
    std::string what = words.empty() ? "" : words[0];
    size_t count = words.size();
    // Each number is appended in the order it is read, so a goal's numbers follow its words.
    auto number = [&](size_t at, int lowest, int highest) {
        int v = 0;
        if (at >= count || !parse_int(words[at], lowest, highest, v)) return false;
        goal.numbers.push_back(v);
        return true;
    };
    if (what == "stage") {
        goal.kind = goal_end_stage;
        // The word checks run before any number is read, and the numbers are read at positions 1,
        // 3 and 5, which puts S, R and FRAME at numbers[0], [1] and [2]: "goal stage 4 reason 1 by
        // 3000" gives 4, 1, 3000.
        if (count != 6 || words[2] != "reason" || words[4] != "by" || !number(1, 0, 999) ||
            !number(3, 0, most_exit_reason) || !number(5, 1, script_max_frames))
            return "a stage goal reads 'goal stage S reason R by FRAME'";
        return "";
    }
    if (what == "lasts" || what == "repair") {
        goal.kind = what == "lasts" ? goal_lasts : goal_repair;
        return count == 1 ? "" : "'goal " + what + "' takes nothing more";
    }
    if (what == "robots") {
        goal.kind = goal_robots;
        // count includes the word "robots" itself, hence the one added to the limit.
        if (count < 2 || count > most_goal_robots + 1) return "a robots goal names 1-32 robot ids";
        for (size_t i = 1; i < count; ++i)
            if (!number(i, 0, robot_count - 1)) return "a robot id lies in 0-" + std::to_string(robot_count - 1);
        return "";
    }
    if (what == "boss") {
        goal.kind = goal_boss_frames;
        return count == 2 && number(1, 1, script_max_frames) ? "" : "a boss goal reads 'goal boss FRAMES'";
    }
    return "unknown goal '" + what + "'";
}

// The goals that say how a run ends; read_trace_script lets a script hold only one of them.
bool is_end_goal(const ScriptGoal& goal) { return goal.kind == goal_end_stage || goal.kind == goal_lasts; }

}  // namespace

std::string format_trace_script(const TraceScript& script)
{
    std::string text = "stage " + std::to_string(script.stage) + "\n";
    text += "difficulty " + std::to_string(script.difficulty) + "\n";
    text += "seed " + std::to_string(script.seed) + "\n";
    text += "picks";
    for (int cell : script.picks) text += " " + std::to_string(cell);
    text += "\nupgrades";
    for (int level : script.upgrades) text += " " + std::to_string(level);
    text += "\n";
    text += "frames " + std::to_string(script.frames) + "\n";
    for (const ScriptGoal& g : script.goals) text += g.text + "\n";
    text += "\n";

    struct Run {
        int first, last, order;
    };
    std::vector<Run> runs;
    constexpr int binding_count = static_cast<int>(sizeof binding_names / sizeof binding_names[0]);
    // Walking the bindings in table order and then sorting stably by first frame keeps the order
    // of binding_names among ranges that start on the same frame.
    for (int order = 0; order < binding_count; ++order) {
        unsigned bit = 1u << binding_names[order].binding;
        int frames = static_cast<int>(script.held.size());
        for (int f = 1; f <= frames; ++f) {
            if (!(script.held[static_cast<size_t>(f - 1)] & bit)) continue;
            int last = f;
            while (last < frames && (script.held[static_cast<size_t>(last)] & bit)) ++last;
            runs.push_back({f, last, order});
            f = last;
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
    for (const Run& r : runs) {
        std::string range = std::to_string(r.first);
        if (r.last != r.first) range += "-" + std::to_string(r.last);
        // Pads the range to 12 columns, or to a single space when it is longer: SHOT held on
        // frames 3-5 prints as "3-5", nine spaces, then SHOT.
        text += range + std::string(range.size() < 12 ? 12 - range.size() : 1, ' ') + binding_names[r.order].name + "\n";
    }
    return text;
}

const char* script_binding_name(int binding)
{
    for (const BindingName& b : binding_names)
        if (b.binding == binding) return b.name;
    return nullptr;
}

bool read_trace_script(const std::string& path, TraceScript& script, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    // Only the part after the last slash names the script in messages and trace headers.
    size_t slash = path.find_last_of('/');
    script.name = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<HeldRange> ranges;
    std::vector<int> goal_lines;
    std::string text;
    int line = 0;
    // Messages carry the line being read; line is set back to 0 for the checks that concern the
    // whole script.
    auto fail = [&](const std::string& message) {
        error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, text)) {
        ++line;
        size_t hash = text.find('#');
        // A '#' anywhere starts a comment that runs to the end of the line; a line left empty or
        // holding only spaces is skipped.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);

        // A first word that starts with a digit is a frame range: "7" is frame 7 alone and "7-9"
        // is frames 7 to 9, while "7-" and "9-7" are refused.
        if (key[0] >= '0' && key[0] <= '9') {
            HeldRange r{0, 0, 0, line};
            size_t dash = key.find('-');
            std::string first = key.substr(0, dash);
            std::string last = dash == std::string::npos ? first : key.substr(dash + 1);
            if (!parse_int(first, 1, script_max_frames, r.first) || !parse_int(last, 1, script_max_frames, r.last) ||
                r.last < r.first)
                return fail("'" + key + "' is no frame range FIRST-LAST (from 1)");
            for (const std::string& w : rest) {
                int b = binding_of(w);
                if (b < 0) return fail("unknown binding '" + w + "'");
                // A range line may name several bindings, and each one sets its own bit.
                r.bits |= 1u << b;
            }
            ranges.push_back(r);
            continue;
        }

        if (key == "goal") {
            ScriptGoal goal{};
            std::string wrong = parse_goal(rest, goal);
            if (!wrong.empty()) return fail(wrong);
            // Only one stage or lasts goal is allowed; goals of the other kinds may repeat.
            for (const ScriptGoal& g : script.goals)
                if (is_end_goal(g) && is_end_goal(goal))
                    return fail("a script says once how its run ends: one 'goal stage' or 'goal lasts'");
            script.goals.push_back(goal);
            goal_lines.push_back(line);
            continue;
        }
        // a script of robot ids would field other robots if read as cells
        if (key == "party") return fail("'party' named robot ids; name the sortie's grid cells with 'picks'");
        if (key == "picks") {
            // A later picks line replaces an earlier one rather than adding to it.
            script.picks.clear();
            for (const std::string& w : rest) {
                int cell = 0;
                if (!parse_int(w, 0, sortie_cells - 1, cell)) return fail("a grid cell lies in 0-" + std::to_string(sortie_cells - 1));
                script.picks.push_back(cell);
            }
            if (script.picks.empty() || script.picks.size() > script_max_picks) return fail("a sortie picks 1-" + std::to_string(script_max_picks) + " cells");
            script.picks_line = line;
            continue;
        }
        if (key == "upgrades") {
            if (rest.size() != upgrade_track_count)
                return fail("upgrades takes the four levels of OMEGA, SPEED, ARMOUR and BOOST");
            for (size_t t = 0; t < rest.size(); ++t)
                if (!parse_int(rest[t], 0, upgrade_top_level, script.upgrades[t]))
                    return fail("an upgrade level lies in 0-" + std::to_string(upgrade_top_level));
            script.upgrades_line = line;
            continue;
        }
        struct Number {
            const char* key;
            int* value;
            int lowest, highest;
            int* line;
        };
        // The frames line's number has no place in the script, so it is written here and dropped.
        int unnamed = 0;
        const Number numbers[] = {
            {"stage", &script.stage, 1, 999, &script.stage_line},
            {"difficulty", &script.difficulty, 0, 4, &script.difficulty_line},
            {"seed", &script.seed, 0, 59, &script.seed_line},
            {"frames", &script.frames, 1, script_max_frames, &unnamed},
        };
        bool known = false;
        for (const Number& n : numbers) {
            if (key != n.key) continue;
            known = true;
            // A repeated key overwrites the earlier value and its line.
            if (rest.size() != 1 || !parse_int(rest[0], n.lowest, n.highest, *n.value))
                return fail(key + " takes one number in " + std::to_string(n.lowest) + "-" + std::to_string(n.highest));
            *n.line = line;
        }
        if (!known) return fail("unknown entry '" + key + "'");
    }

    line = 0;
    // parse_int stores stage and frames only from 1 upward, so a value below 0 here is one that no
    // line set.
    if (script.stage < 0) return fail("no stage given");
    if (script.frames < 0) return fail("no frames given");
    // The ranges are applied only now, because a frames line may come after them.
    script.held.assign(static_cast<size_t>(script.frames), 0);
    for (const HeldRange& r : ranges) {
        line = r.line;
        if (r.last > script.frames) return fail("the range ends after the last frame");
        // Overlapping ranges are OR-ed together: SHOT on 1-10 and LEFT on 5 give frame 5 both
        // bits.
        for (int f = r.first; f <= r.last; ++f) script.held[static_cast<size_t>(f - 1)] |= r.bits;
    }
    bool end_goal = false;
    for (size_t i = 0; i < script.goals.size(); ++i) {
        const ScriptGoal& g = script.goals[i];
        line = goal_lines[i];
        end_goal = end_goal || is_end_goal(g);
        // The frames a goal names are the stage goal's FRAME or the boss goal's FRAMES; the other
        // kinds name none.
        int frames_named = g.kind == goal_end_stage ? g.numbers[2] : g.kind == goal_boss_frames ? g.numbers[0] : 0;
        if (frames_named > script.frames) return fail("the goal names more frames than the script runs");
    }
    line = 0;
    // missed_goals checks how a run ends only through a stage or lasts goal, so every script must
    // carry one.
    if (!end_goal) return fail("no goal says how the run ends: add 'goal stage S reason R by FRAME' or 'goal lasts'");
    return true;
}
