#include "script_goals.h"

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "player/robots.h"

namespace {

bool any_robot_alive()
{
    for (int i = 0; i < run.party_size && i < 6; ++i) {
        int r = run.party[i];
        if (r >= 0 && r < robot_count && run.robot_hp[r] > 0) return true;
    }
    return false;
}

// The status strip shows a boss's gauge while its fight is on: from the
// boss's waking to its fall, whichever record takes the hits.
bool boss_gauge_shown()
{
    for (int g = 0; g < boss_gauge_count && g < boss_gauge_slots; ++g)
        if (boss_gauge_max[g] > 0 && boss_gauge_value[g] > 0) return true;
    return false;
}

std::string robots_text(const std::vector<int>& robots)
{
    std::string text;
    for (int r : robots) text += (text.empty() ? "" : " ") + std::to_string(r);
    return text.empty() ? "none" : text;
}

}  // namespace

bool counted_boss_live()
{
    // a boss whose body takes no damage (hit points below 0) while a core
    // of its own does still counts
    for (const Enemy& e : enemy_table)
        if (e.state == enemy_live && e.counted_boss == 1 && e.hp != 0) return true;
    return false;
}

void watch_goals_after_frame(GoalWatch& watch)
{
    int r = run.current_robot;
    if (r >= 0 && r < robot_count) {
        if (watch.robots.empty() || watch.robots.back() != r) watch.robots.push_back(r);
        // a change brings another robot with its own hit points: only the
        // same robot's rise is a repair
        if (r == watch.last_robot && run.robot_hp[r] > watch.last_hp) watch.repaired = true;
        watch.last_robot = r;
        watch.last_hp = run.robot_hp[r];
    }
    if (boss_gauge_shown()) ++watch.boss_frames;
    watch.party_alive = any_robot_alive();
}

std::vector<std::string> missed_goals(const TraceScript& script, const GoalWatch& watch, const ScriptRunEnd& end)
{
    std::vector<std::string> missed;
    std::string ends = "the run ends: " + format_end_line(end);
    for (const ScriptGoal& g : script.goals) {
        switch (g.kind) {
        case goal_end_stage:
            if (end.stage != g.numbers[0] || end.reason != g.numbers[1] || end.frame > g.numbers[2])
                missed.push_back(g.text + ": " + ends);
            break;
        case goal_lasts:
            if (end.frame != script.frames || end.stage != script.stage || end.reason != 0)
                missed.push_back(g.text + ": " + ends);
            else if (!watch.party_alive)
                missed.push_back(g.text + ": no robot of the party is alive on the last frame");
            break;
        case goal_robots:
            if (watch.robots != g.numbers) missed.push_back(g.text + ": the robots in play were " + robots_text(watch.robots));
            break;
        case goal_repair:
            if (!watch.repaired) missed.push_back(g.text + ": no robot in play gained hit points");
            break;
        case goal_boss_frames:
            if (watch.boss_frames < g.numbers[0])
                missed.push_back(g.text + ": a boss gauge showed on " + std::to_string(watch.boss_frames) + " frames");
            break;
        }
    }
    return missed;
}
