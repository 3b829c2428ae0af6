#pragma once

// Screen position of a world coordinate on one axis: trunc(trunc(v) + scroll
// + shake), kept as a double so that no out-of-range value is ever converted.
double screen_coordinate(double world, double scroll, int shake_offset);

// 1 when the point lies outside the play field grown by the margin on every
// side; a negative margin is never outside. A zoom other than 1.0 first pulls
// the point toward the view centre by dividing its distance by the zoom.
int is_outside_view(double x, double y, double margin, double zoom);
