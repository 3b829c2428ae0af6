#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A block is a move the plans hold; ten seconds of play is more than any
// move is worth and keeps a horizon of blocks far inside an int.
constexpr long long block_at_most = 600;
constexpr long long seed_at_most = 4294967295LL;   // an unsigned int, as the search keeps it
constexpr short first_stage = 1;

void print_usage(FILE* to)
{
    std::fprintf(to,
                 "usage: find_winning_run [--data FOLDER] [--ways 1-%d] [--block 1-%lld] [--horizon FRAMES] "
                 "[--attempts 1-%d] [--seed N] [--difficulty 0-4] [--resume FILE --resume-until STAGE] "
                 "[--stop-at STAGE] [--no-look-ahead] [--trace] [--hold-attempt ATTEMPT] main|extra|ultra OUT.rpy\n",
                 ways_at_most, block_at_most, attempts_at_most);
}

bool refuse(const std::string& why)
{
    std::fprintf(stderr, "find_winning_run: %s\n", why.c_str());
    print_usage(stderr);
    return false;
}

std::string span(long long low, long long high)
{
    return low == high ? std::to_string(low) : "from " + std::to_string(low) + " to " + std::to_string(high);
}

// A decimal whole number and nothing else: "8x", " 8" and "" are not.
bool whole_number(const char* text, long long& value)
{
    if (*text == '\0' || std::isspace(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && *end == '\0';
}

const char* goal_name(Goal g) { return g == Goal::main ? "main" : g == Goal::extra ? "extra" : "ultra"; }

// The stages a resume may name: the search starts there, after the goal's first.
int resume_first(Goal g) { return (g == Goal::extra ? extra_first_stage : first_stage) + 1; }
int resume_last(Goal g) { return g == Goal::extra ? extra_last_stage : ending_stage; }

}  // namespace

bool read_options(int argc, char** argv, Options& o)
{
    struct Number {
        const char* name;
        long long low, high;   // its range; for one that depends on more, checked once all is read
        const char* wanted;    // what it needs when the range depends on more; nullptr: the range
        long long value;
        std::string text;      // as given; empty when not
    };
    Number numbers[] = {
        {"--difficulty", 0, 4, nullptr, 0, ""},
        {"--ways", 1, ways_at_most, nullptr, 0, ""},
        {"--block", 1, block_at_most, nullptr, 0, ""},
        {"--horizon", 1, plan_blocks_at_most * block_at_most, "a number of FRAMES", 0, ""},
        {"--attempts", 1, attempts_at_most, nullptr, 0, ""},
        {"--seed", 0, seed_at_most, nullptr, 0, ""},
        {"--resume-until", first_stage, extra_last_stage, "a STAGE", 0, ""},
        {"--stop-at", first_stage, ending_stage, nullptr, 0, ""},
        {"--hold-attempt", 1, 2 * attempts_at_most, "an ATTEMPT", 0, ""},
    };
    std::string goal;
    std::string resume_text;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        if (a == "--help") {
            print_usage(stdout);
            o.help = true;
            return true;
        }
        if (a == "--no-look-ahead") {
            o.look.look_ahead = false;
            continue;
        }
        if (a == "--trace") {
            o.look.trace = true;
            continue;
        }
        if (a == "--data" || a == "--resume") {
            if (!has_value) return refuse(a + (a == "--data" ? " needs a FOLDER" : " needs a FILE"));
            std::string value = argv[++i];
            if (a == "--data") o.data = value;
            else resume_text = value;
            continue;
        }
        Number* number = nullptr;
        for (Number& n : numbers)
            if (a == n.name) number = &n;
        if (number) {
            if (!has_value)
                return refuse(a + " needs " +
                              (number->wanted ? number->wanted : "a value " + span(number->low, number->high)));
            const char* text = argv[++i];
            long long value = 0;
            bool fits = whole_number(text, value) && value >= number->low && value <= number->high;
            if (!fits && !number->wanted) return refuse(a + " " + text + ": must be " + span(number->low, number->high));
            if (!fits) value = number->low - 1;   // refused below, with what it depends on
            number->value = value;
            number->text = text;
            continue;
        }
        if (!a.empty() && a[0] == '-') return refuse(a + ": no such option");
        if (goal.empty()) goal = a;
        else if (o.out.empty()) o.out = a;
        else return refuse(a + ": one goal and one OUT.rpy only");
    }
    auto given = [&](int n) { return !numbers[n].text.empty(); };
    auto named = [&](int n) { return std::string(numbers[n].name) + " " + numbers[n].text; };
    if (given(1)) o.look.ways = static_cast<int>(numbers[1].value);
    if (given(2)) o.look.block = static_cast<int>(numbers[2].value);
    if (given(4)) o.look.attempts = static_cast<int>(numbers[4].value);
    if (given(5)) o.look.seed = static_cast<unsigned>(numbers[5].value);

    // The options' values are judged before the goal: a value left out lets
    // the goal's word stand in for it ("--horizon main OUT.rpy") and the
    // next word take the goal's place, so what is wrong is the value.
    // A child plays one block at least, and a plan is at most so many; the
    // default horizon is fitted to a block given alone.
    int horizon_last = plan_blocks_at_most * o.look.block;
    if (!given(3)) o.look.horizon = std::clamp(o.look.horizon, o.look.block, horizon_last);
    if (given(3) && (numbers[3].value < o.look.block || numbers[3].value > horizon_last))
        return refuse(named(3) + ": must be " + span(o.look.block, horizon_last) + " with --block " +
                      std::to_string(o.look.block));
    if (given(3)) o.look.horizon = static_cast<int>(numbers[3].value);
    // A stage is tried in attempts only with two or more asked, and in up to
    // twice as many while every one lost a robot: a hold past them would be
    // announced and never come.
    if (given(8) && o.look.attempts < 2) return refuse(named(8) + ": needs --attempts from 2 to " +
                                                        std::to_string(attempts_at_most));
    if (given(8) && (numbers[8].value < 1 || numbers[8].value > 2 * o.look.attempts))
        return refuse(named(8) + ": must be " + span(1, 2 * o.look.attempts) + " with --attempts " +
                      std::to_string(o.look.attempts));
    if (given(8)) o.look.hold_attempt = static_cast<int>(numbers[8].value);
    bool known_goal = goal == "main" || goal == "extra" || goal == "ultra";
    long long stage = 0;
    // its range is the goal's, which is not known
    if (given(6) && !known_goal && !whole_number(numbers[6].text.c_str(), stage))
        return refuse(named(6) + ": must be a STAGE");

    if (goal.empty()) return refuse("no goal given: main, extra or ultra");
    if (!known_goal) return refuse(goal + ": no such goal; main, extra or ultra");
    o.goal = goal == "main" ? Goal::main : goal == "extra" ? Goal::extra : Goal::ultra;
    if (o.out.empty()) return refuse("no OUT.rpy given");

    // the extra area is played at INSANE and ULTRA at ULTRA, whatever is asked
    if (given(0) && o.goal != Goal::main) return refuse(named(0) + ": for main only");
    if (given(0)) o.difficulty = static_cast<short>(numbers[0].value);
    if (given(7)) o.stop_at = static_cast<short>(numbers[7].value);
    o.resume = resume_text;
    std::string stages = span(resume_first(o.goal), resume_last(o.goal)) + " for " + goal_name(o.goal);
    if (!o.resume.empty() && !given(6)) return refuse("--resume " + resume_text + ": needs --resume-until, " + stages);
    if (o.resume.empty() && given(6)) return refuse(named(6) + ": needs --resume FILE");
    if (given(6) && (numbers[6].value < resume_first(o.goal) || numbers[6].value > resume_last(o.goal)))
        return refuse(named(6) + ": must be " + stages);
    if (given(6)) o.resume_until = static_cast<short>(numbers[6].value);
    if (given(7) && o.goal != Goal::ultra) return refuse(named(7) + ": for ultra only");
    return true;
}
