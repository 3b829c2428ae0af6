#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generator.h"

namespace {

int files_written = 0;
std::vector<std::string> paths_written;

bool is_link(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool say_linked(const std::string& root, const std::string& path)
{
    std::fprintf(stderr, "generate_data: %s is a link, which generate_data does not follow: it writes only inside %s\n",
                 path.c_str(), root.c_str());
    return false;
}

bool say_cannot_write(const std::string& path, int error)
{
    std::fprintf(stderr, "generate_data: cannot write %s: %s\n", path.c_str(), std::strerror(error));
    return false;
}

bool write_all(int file, const void* bytes, size_t size)
{
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = write(file, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Opens the folder of `relative_path` under `root`, making what is missing.
// Each folder is opened from the one above without following a link, so a
// link on the way (to a folder of anyone's, anywhere) is never written
// through. -1 once said why.
int open_parent_folder(const std::string& root, const std::string& relative_path)
{
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        say_cannot_write(root + "/" + relative_path, errno);
        return -1;
    }
    for (size_t start = 0, slash; (slash = relative_path.find('/', start)) != std::string::npos; start = slash + 1) {
        std::string name = relative_path.substr(start, slash - start);
        std::string path = root + "/" + relative_path.substr(0, slash);
        if (mkdirat(folder, name.c_str(), 0755) != 0 && errno != EEXIST) {
            say_cannot_write(path, errno);
            close(folder);
            return -1;
        }
        int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = errno;
        close(folder);
        if (inner < 0) {
            if (is_link(path)) say_linked(root, path);
            else say_cannot_write(path, error);
            return -1;
        }
        folder = inner;
    }
    return folder;
}

}   // namespace

int output_files_written() { return files_written; }

const std::vector<std::string>& output_paths_written() { return paths_written; }

bool refuse_linked_output_folder(const std::string& root, const char* name)
{
    std::string path = root + "/" + name;
    return is_link(path) && !say_linked(root, path);
}

namespace {

// Writes the file as write_output_file says, without counting it among the
// set's files.
bool write_file_in(const std::string& root, const std::string& relative_path, const void* bytes, size_t size)
{
    std::string path = root + "/" + relative_path;
    int folder = open_parent_folder(root, relative_path);
    if (folder < 0)
        return false;
    size_t slash = relative_path.rfind('/');
    std::string name = slash == std::string::npos ? relative_path : relative_path.substr(slash + 1);
    // what is there goes first: a link is replaced, not written through, and
    // a file that shares its bytes with another name leaves that one as it was
    if (unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        say_cannot_write(path, errno);
        close(folder);
        return false;
    }
    int file = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    int error = errno;
    close(folder);
    if (file < 0)
        return say_cannot_write(path, error);
    bool ok = write_all(file, bytes, size);
    error = errno;
    if (close(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok)
        return say_cannot_write(path, error);
    return true;
}

// The marks of the set, one in each of its folders.
const char* const set_folders[] = {"data", "data_noenc"};
const char version_mark[] = "placeholder_version.txt";
const char unfinished_mark[] = "placeholder_unfinished.txt";

}   // namespace

bool write_output_file(const std::string& root, const std::string& relative_path, const void* bytes, size_t size)
{
    if (!write_file_in(root, relative_path, bytes, size))
        return false;
    ++files_written;
    paths_written.push_back(relative_path);
    return true;
}

bool mark_output_unfinished(const std::string& root)
{
    const std::string text = "generate_data is writing the placeholder data set (version " +
                             std::to_string(placeholder_data_version) +
                             ") here. While this file is here the set is not whole: its writing stopped before "
                             "every file was written, and play.sh writes it again.\r\n";
    for (const char* folder : set_folders) {
        std::string mark = std::string(folder) + "/" + unfinished_mark;
        struct stat info {};
        if (lstat((root + "/" + folder).c_str(), &info) == 0 || errno != ENOENT) {
            if (!write_file_in(root, mark, text.data(), text.size()))
                return false;
            continue;
        }
        // A folder the set makes is marked under another name and only then
        // takes its own: stopped in between (any signal, SIGKILL too) or
        // refused the mark (a full disk, no inode left), the generator
        // leaves no empty, unmarked folder where a set is looked for, which
        // would read as someone else's. One left by a kill before it was
        // renamed is taken up by the next start.
        std::string unnamed = std::string(folder) + ".unfinished";
        if (!write_file_in(root, unnamed + "/" + unfinished_mark, text.data(), text.size())) {
            // (a link in its place was refused, and is not followed here)
            std::string path = root + "/" + unnamed;
            if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                unlink((path + "/" + unfinished_mark).c_str());
                rmdir(path.c_str());
            }
            return false;
        }
        if (rename((root + "/" + unnamed).c_str(), (root + "/" + folder).c_str()) != 0)
            return say_cannot_write(root + "/" + folder, errno);
    }
    return true;
}

bool mark_output_whole(const std::string& root)
{
    for (const char* folder : set_folders)
        if (!write_output_text(root, std::string(folder) + "/" + version_mark, {std::to_string(placeholder_data_version)}))
            return false;
    for (const char* folder : set_folders) {
        std::string relative_path = std::string(folder) + "/" + unfinished_mark;
        int parent = open_parent_folder(root, relative_path);
        if (parent < 0)
            return false;
        int removed = unlinkat(parent, unfinished_mark, 0);
        int error = errno;
        close(parent);
        if (removed != 0 && error != ENOENT) {
            std::fprintf(stderr, "generate_data: cannot remove %s/%s: %s\n", root.c_str(), relative_path.c_str(),
                         std::strerror(error));
            return false;
        }
    }
    return true;
}

bool write_output_text(const std::string& root, const std::string& relative_path,
                       const std::vector<std::string>& lines)
{
    std::string text;
    bool ascii = true;
    for (const std::string& line : lines) {
        for (unsigned char c : line)
            ascii = ascii && c < 0x80;
        text += line;
        text += "\r\n";
    }
    // a byte-order mark spares the reader guessing between UTF-8 and
    // Shift-JIS; plain ASCII files go without, as number readers expect
    if (!ascii)
        text.insert(0, "\xEF\xBB\xBF");
    return write_output_file(root, relative_path, text.data(), text.size());
}
