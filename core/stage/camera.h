#pragma once

// The view onto the world: a world point is drawn at world + scroll (plus
// the shake offset) on the 448 x 224 play field.
extern double scroll_x;
extern double scroll_y;
// The view holds the robot at play-field (448 - view_anchor_x, 224 - view_anchor_y).
extern double view_anchor_x;
extern double view_anchor_y;

// Scroll offsets of the three background layers (parallax).
extern double background_scroll_x[3];
extern double background_scroll_y[3];

// Scroll that holds (x, y) at the view anchor, clamped to the map.
void follow_point(double x, double y);

// The world point at the play field's centre.
inline double view_centre_x() { return 224 - scroll_x; }
inline double view_centre_y() { return 112 - scroll_y; }
