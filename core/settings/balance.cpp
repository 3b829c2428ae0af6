#include "core/settings/balance.h"

#include <cstdlib>
#include <cstring>

#include "platform/kit_file.h"

int balance_table[balance_levels][balance_parameters];

const int default_balance_table[balance_levels][balance_parameters] = {
    // k0    k1    k2    k3   k4   k5  k6  k7  k8
    {2500, 2050, 1600, 550, 700, 850, 20, 40, 60},    // EASY
    {2000, 1700, 1400, 700, 800, 900, 20, 40, 60},    // NORMAL
    {2000, 1700, 1400, 700, 800, 900, 20, 40, 60},    // HARD
    {1500, 1350, 1200, 850, 900, 950, 20, 40, 60},    // INSANE
    {1000, 1000, 1000, 1000, 1000, 1000, 20, 40, 60}, // ULTRA
};

namespace {
constexpr int divisor_parameter = 2;
}

void load_balance()
{
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
    int file = file_open("data/balance.txt");
    if (file == 0) return;
    // Nine blocks of seven lines: a title, the five levels, a separator.
    char line[480] = {};
    for (int k = 0; k < balance_parameters; ++k) {
        for (int row = 0; row < 7; ++row) {
            int length = file_read_line(file, line, sizeof line);
            // a short file keeps the defaults for what it lacks, rather than
            // repeating its last line into every missing parameter
            if (length < 0) {
                file_close(file);
                return;
            }
            if (row < 1 || row > 5) continue;
            int value = std::atoi(line);
            // k2 divides unscaled values; 0 or less would give infinities
            if (k == divisor_parameter && value <= 0) continue;
            balance_table[row - 1][k] = value;
        }
    }
    file_close(file);
}
