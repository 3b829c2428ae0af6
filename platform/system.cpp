// The few system services the game calls directly: the message box, the
// log, memory and locks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include <SDL.h>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"

namespace {

// A dialog needs a real display; the dummy and off-screen drivers have none
// and would only block or fail.
bool display_available()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

// The window service keeps the flag sys_enable_log_file sets and answers
// with its own sys_log_enabled; this stand-in (log off, the kit's default)
// only serves a program that links no window.
__attribute__((weak)) bool sys_log_enabled() { return false; }

void sys_log_text(const char* text)
{
    if (!text || !sys_log_enabled()) return;
    std::fputs(text, stderr);
}

void sys_print_error(const char* text)
{
    if (!text) return;
    std::fprintf(stderr, "MARLINGROVE: %s\n", text);
    std::fflush(stderr);
}

namespace {

// the loaders run again at every stage load and program restart; one line
// per file is enough to find it
std::mutex reported_lock;
std::set<std::string> reported_paths;

}  // namespace

void test_forget_load_failures()
{
    std::lock_guard<std::mutex> guard(reported_lock);
    reported_paths.clear();
}

void report_load_failure(const char* kind, const char* path, const char* why)
{
    std::string name = path ? path : "";
    {
        std::lock_guard<std::mutex> guard(reported_lock);
        if (!reported_paths.insert(name).second) return;
    }
    std::string text = std::string(kind) + " " + name + " could not be loaded: " + why;
    sys_print_error(text.c_str());
}

void sys_message_box(const char* text, const char* caption)
{
    const char* body = text ? text : "";
    const char* title = caption ? caption : "";
    std::fprintf(stderr, "%s%s%s\n", title, *title ? ": " : "", body);
    if (display_available()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, body, nullptr);
}

void* sys_alloc(size_t size) { return std::malloc(size ? size : 1); }

void sys_free(void* memory) { std::free(memory); }

// Recursive, like the critical section the archive layer was written against:
// an open may re-enter the lock while looking up an archive.
void sys_lock_init(SysLock* lock)
{
    if (lock) lock->impl = new std::recursive_mutex;
}

void sys_lock_enter(SysLock* lock)
{
    if (lock && lock->impl) static_cast<std::recursive_mutex*>(lock->impl)->lock();
}

void sys_lock_leave(SysLock* lock)
{
    if (lock && lock->impl) static_cast<std::recursive_mutex*>(lock->impl)->unlock();
}

void sys_lock_delete(SysLock* lock)
{
    if (!lock) return;
    delete static_cast<std::recursive_mutex*>(lock->impl);
    lock->impl = nullptr;
}
