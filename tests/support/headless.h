#pragma once

// Puts SDL on its dummy video and audio drivers so the kit runs without a
// display or sound device, turns on the virtual clock for time and sound, and
// turns the raster off: drawing answers as usual but makes no pixels.
void use_headless_kit();
