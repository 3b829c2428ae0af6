#pragma once

// The names KEY CONFIG shows for the keys a player can bind; the generated
// tutorial texts name the default keys the same way.
const char* scan_code_name(int scan_code);    // nullptr for a key without a name
int scan_code_of_name(const char* name);      // 0 for a name no key has
