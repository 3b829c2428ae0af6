#include "trace_script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/settings/input.h"

namespace {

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

struct HeldRange {
    int first, last;
    unsigned bits;
    int line;
};

}  // namespace

bool read_trace_script(const std::string& path, TraceScript& script, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    size_t slash = path.find_last_of('/');
    script.name = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<HeldRange> ranges;
    std::string text;
    int line = 0;
    auto fail = [&](const std::string& message) {
        error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, text)) {
        ++line;
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string key;
        if (!(words >> key)) continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);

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
                r.bits |= 1u << b;
            }
            ranges.push_back(r);
            continue;
        }

        // a script of robot ids would field other robots if read as cells
        if (key == "party") return fail("'party' named robot ids; name the sortie's grid cells with 'picks'");
        if (key == "picks") {
            script.picks.clear();
            for (const std::string& w : rest) {
                int cell = 0;
                if (!parse_int(w, 0, 11, cell)) return fail("a grid cell lies in 0-11");
                script.picks.push_back(cell);
            }
            if (script.picks.empty() || script.picks.size() > script_max_picks) return fail("a sortie picks 1-3 cells");
            continue;
        }
        struct Number {
            const char* key;
            int* value;
            int lowest, highest;
        };
        const Number numbers[] = {
            {"stage", &script.stage, 1, 999},
            {"difficulty", &script.difficulty, 0, 4},
            {"seed", &script.seed, 0, 59},
            {"charges", &script.charges, 0, 99},
            {"frames", &script.frames, 1, script_max_frames},
        };
        bool known = false;
        for (const Number& n : numbers) {
            if (key != n.key) continue;
            known = true;
            if (rest.size() != 1 || !parse_int(rest[0], n.lowest, n.highest, *n.value))
                return fail(key + " takes one number in " + std::to_string(n.lowest) + "-" + std::to_string(n.highest));
        }
        if (!known) return fail("unknown entry '" + key + "'");
    }

    line = 0;
    if (script.stage < 0) return fail("no stage given");
    if (script.frames < 0) return fail("no frames given");
    script.held.assign(static_cast<size_t>(script.frames), 0);
    for (const HeldRange& r : ranges) {
        line = r.line;
        if (r.last > script.frames) return fail("the range ends after the last frame");
        for (int f = r.first; f <= r.last; ++f) script.held[static_cast<size_t>(f - 1)] |= r.bits;
    }
    return true;
}
