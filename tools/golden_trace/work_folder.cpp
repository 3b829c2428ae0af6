#include "work_folder.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

WorkFolder* entered = nullptr;
// Its path, where a signal handler can read it without a lock: empty when
// none is to be removed.
char entered_path[4096];

void note_entered_path(const std::string& path)
{
    entered_path[0] = '\0';
    if (path.size() < sizeof entered_path) memcpy(entered_path, path.c_str(), path.size() + 1);
}

// Leaves the folder, should the process stand in it (a folder cannot be
// removed from inside on every file system), and removes it.
void leave_and_remove(WorkFolder& work)
{
    std::error_code ignored;
    if (!work.previous.empty()) fs::current_path(work.previous, ignored);
    // the path stays noted until the folder is gone: a stop that comes
    // while it is being removed removes the rest
    if (!work.path.empty()) fs::remove_all(work.path, ignored);
    if (entered_path[0] != '\0' && work.path == entered_path) entered_path[0] = '\0';
    work.path.clear();
    work.previous.clear();
}

// What a signal handler may call: the folder `name` in `parent` and all in
// it, read with the system's own calls into a buffer on the stack. A work
// folder holds links and a folder or two of option and save files; deeper
// than that is not followed.
void remove_tree_from_handler(int parent, const char* name, int depth)
{
    if (unlinkat(parent, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
    int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    alignas(8) char entries[4096];
    long got;
    while (depth < 8 && (got = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
        for (long at = 0; at < got;) {
            // struct linux_dirent64: inode, offset, record length, type, name
            unsigned short length;
            memcpy(&length, entries + at + 16, sizeof length);
            const char* entry = entries + at + 19;
            if (strcmp(entry, ".") != 0 && strcmp(entry, "..") != 0) remove_tree_from_handler(folder, entry, depth + 1);
            at += length;
        }
    }
    close(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
}

void remove_entered_folder_and_stop(int signal)
{
    // another thread (the kit's sound) may take it; the main thread, which
    // writes in the folder, is stopped while it runs there
    if (syscall(SYS_gettid) != getpid()) {
        syscall(SYS_tgkill, getpid(), getpid(), signal);
        return;
    }
    if (entered_path[0] != '\0') remove_tree_from_handler(AT_FDCWD, entered_path, 0);
    struct sigaction as_before {};
    as_before.sa_handler = SIG_DFL;
    sigaction(signal, &as_before, nullptr);
    raise(signal);
}

}  // namespace

std::string current_working_folder(std::string* error)
{
    std::error_code failed;
    std::string here = fs::current_path(failed).string();
    if (failed == std::errc::no_such_file_or_directory)
        *error = "the working folder no longer exists (it was removed after the tool was started in it)";
    else if (failed)
        *error = "cannot tell the working folder: " + failed.message();
    return failed ? std::string() : here;
}

std::string absolute_path(const std::string& path, std::string* error)
{
    if (fs::path(path).is_absolute()) return path;
    std::string here = current_working_folder(error);
    return here.empty() ? std::string() : (fs::path(here) / path).string();
}

bool WorkFolder::enter(const std::string& data)
{
    // the folder to come back to, before anything is made: a tool started in
    // a folder since removed says so rather than ending on an exception
    previous = current_working_folder(&error);
    if (previous.empty()) return false;
    // TMPDIR is the user's to set: a folder that is missing, or a file, is
    // said plainly rather than ending the tool with an exception
    std::error_code failed;
    fs::path temporary = fs::temp_directory_path(failed);
    const char* named = std::getenv("TMPDIR");
    std::string where = named && *named ? std::string("TMPDIR (") + named + ")" : "the temporary folder";
    if (failed) {
        error = where + " is not a folder: " + failed.message();
        return false;
    }
    temporary = fs::absolute(temporary, failed);
    std::string pattern = (temporary / "marlingrove-run-XXXXXX").string();
    // a stop between the folder's making and its noting would leave it behind
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    bool made = mkdtemp(pattern.data()) != nullptr;
    int made_error = errno;
    if (made) {
        path = pattern;
        entered = this;
        note_entered_path(path);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!made) {
        error = "cannot make a folder in " + where + ": " + strerror(made_error);
        return false;
    }
    for (const char* name : {"data", "data_noenc", "data.DXA"}) {
        fs::path source = fs::absolute(fs::path(data) / name, failed);
        if (fs::exists(source, failed)) fs::create_symlink(source, fs::path(path) / name, failed);
        if (failed) {
            error = "cannot link " + source.string() + " into " + path + ": " + failed.message();
            return false;
        }
    }
    fs::current_path(path, failed);
    if (failed) error = "cannot enter " + path + ": " + failed.message();
    return !failed;
}

WorkFolder::~WorkFolder()
{
    if (entered == this) entered = nullptr;
    leave_and_remove(*this);
}

void remove_entered_work_folder()
{
    if (!entered) return;
    leave_and_remove(*entered);
    entered = nullptr;
}

void remove_work_folder_on_stop_signals()
{
    struct sigaction action {};
    action.sa_handler = remove_entered_folder_and_stop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // a tool started in the background of a script keeps ignoring Ctrl-C
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}
