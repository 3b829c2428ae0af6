/*
 * Runs the single world shake. start_screen_shake arms it for a number of frames.
 * step_screen_shake, once a frame, raises the amplitude by 2 up to 8, draws fresh offsets, and
 * after the shake ends lets the amplitude decay by 1 per frame.
 */
#include "core/stage/screen_shake.h"

#include "platform/kit_sys.h"

ScreenShake screen_shake;

void start_screen_shake(int frames)
{
    if (screen_shake.active == 1 && screen_shake.duration - screen_shake.elapsed >= frames) return;
    screen_shake.active = 1;
    screen_shake.elapsed = 0;
    screen_shake.duration = frames;
}

namespace {

// order matters: replays draw x before y
int shake_offset(int amplitude)
{
    int r = sys_rand();
    // Maps r into -amplitude up to amplitude and then halves it; amplitude 8 gives offsets from -4
    // to 3.
    return static_cast<int>((r % 10000) * (2.0 * amplitude) / 10000.0 - amplitude) / 2;
}

}  // namespace

void step_screen_shake()
{
    ScreenShake& s = screen_shake;
    if (s.active == 1) {
        if (s.amplitude < 8) s.amplitude += 2;
        s.offset_x = shake_offset(s.amplitude);
        s.offset_y = shake_offset(s.amplitude);
        s.elapsed += 1;
        if (s.elapsed > s.duration) {
            s.active = 0;
            s.offset_x = 0;
            s.offset_y = 0;
        }
    } else if (s.amplitude > 0) {
        s.offset_x = shake_offset(s.amplitude);
        s.offset_y = shake_offset(s.amplitude);
        s.amplitude -= 1;
    }
}
