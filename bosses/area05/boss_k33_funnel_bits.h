#pragma once

// The eight points of the view that the area-5 boss's funnel bits hop
// between, in world coordinates of the view as it stands now: index mod 8
// (the remainder keeps the sign; a negative one gives the top edge's middle).
double get_anchor_point_x(short index);
double get_anchor_point_y(short index);
