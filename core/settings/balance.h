#pragma once

// Nine parameters per difficulty: interval factors k0-k2 (per mille), speed
// factors k3-k5, delay reductions k6-k8 (percent).
constexpr int balance_levels = 5;
constexpr int balance_parameters = 9;

extern int balance_table[balance_levels][balance_parameters];
extern const int default_balance_table[balance_levels][balance_parameters];

// The defaults, then data/balance.txt over them.
void load_balance();
