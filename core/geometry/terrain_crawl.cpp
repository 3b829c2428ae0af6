/*
 * Steers a wall-crawler along tile shapes. A straight shape sets a fixed heading. A curve shape
 * puts the position back on the arc around the shape's centre at the crawler's angle, and turns
 * the heading to the tangent there. The heading then gives the velocity, and the velocity moves
 * the position.
 */
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"

namespace {

enum TangentRule { rule_a, rule_b, rule_c, rule_d };

struct CurveShape {
    short shape;
    // Shape 10 at tile (3, 2) has its centre at (64, 48), the tile's lower right corner, with
    // radius 8.
    int centre_dc, centre_dr;   // circle centre in tiles from the tile's own corner
    double radius;
    TangentRule rule;
};

constexpr CurveShape curve_shapes[] = {
    {10, 1, 1, 8, rule_a},   {11, 0, 1, 8, rule_b},   {26, 1, 0, 8, rule_c},   {27, 0, 0, 8, rule_d},
    {12, 2, 2, 24, rule_a},  {13, 1, 2, 24, rule_a},  {28, 2, 1, 24, rule_a},  {29, 1, 1, 24, rule_a},
    {14, 0, 2, 24, rule_b},  {15, -1, 2, 24, rule_b}, {30, 0, 1, 24, rule_b},  {31, -1, 1, 24, rule_b},
    {44, 2, 0, 24, rule_c},  {45, 1, 0, 24, rule_c},  {60, 2, -1, 24, rule_c}, {61, 1, -1, 24, rule_c},
    {46, 0, 0, 24, rule_d},  {47, -1, 0, 24, rule_d}, {62, 0, -1, 24, rule_d}, {63, -1, -1, 24, rule_d},
};

struct StraightShape {
    short shape;
    double heading;
};

constexpr StraightShape straight_shapes[] = {{42, 512}, {43, 0}, {58, 768}, {59, 256}};

// Which way round the curve the crawler goes, from its heading h.
bool turns_back(TangentRule rule, double h) {
    switch (rule) {
    case rule_a:
        return h > 128 && h < 640;
    case rule_b:
        return h > 384 && h < 896;
    case rule_c:
        return h < 384 || h > 896;
    case rule_d:
        return h > 640 || h < 128;
    }
    return false;
}

}  // namespace

void crawl_around_curve(double x, double y, double speed, double* heading, double* vx, double* vy,
                        double* position_x, double* position_y) {
    int column = tile_index_of(x);
    int row = tile_index_of(y);
    // Outside the map no shape applies: the heading stays as passed and only the move below runs.
    if (is_tile_inside_map(column, row)) {
        short shape = tile_shape[row][column];
        for (const StraightShape& s : straight_shapes) {
            if (s.shape == shape) {
                *heading = s.heading;
            }
        }
        for (const CurveShape& s : curve_shapes) {
            if (s.shape != shape) {
                continue;
            }
            double centre_x = tile_size * (column + s.centre_dc);
            double centre_y = tile_size * (row + s.centre_dr);
            int a = angle_to_point(centre_x, centre_y, x, y);
            *heading = reduce_angle(turns_back(s.rule, *heading) ? a - 256 : a + 256);
            *position_x = rotated_offset_x(centre_x, s.radius, 0, a);
            *position_y = rotated_offset_y(centre_y, s.radius, 0, a);
        }
    }
    // Without a curve match, the position that moves is the caller's own *position_x and
    // *position_y, not x and y.
    int direction = truncated_angle(*heading);
    *vx = cos_table[direction] * speed;
    *vy = sin_table[direction] * speed;
    *position_x += *vx;
    *position_y += *vy;
}
