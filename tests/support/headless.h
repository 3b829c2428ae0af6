#pragma once

// Puts SDL on its dummy video and audio drivers so the kit runs without a
// display or sound device, and turns on the virtual clock for time and sound.
void use_headless_kit();
