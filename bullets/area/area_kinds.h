#pragma once

// The area value of the area kinds 17 and 18 of areas 1, 2 and 5: the area,
// but 5 on ULTRA, where those kinds take area 5's values.
int area_value_c();
