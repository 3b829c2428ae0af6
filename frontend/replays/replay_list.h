#pragma once

// The replay list screen's rows: fifteen from entry first, ">" at the cursor.
constexpr int replay_list_rows = 15;
void draw_replay_list(short first, short cursor, int count);
