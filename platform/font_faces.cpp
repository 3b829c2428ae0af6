// The private font registry: font files the game registers, each face
// known by every family name it carries, and the system fonts that stand in
// when nothing registered answers.
#include <SDL2/SDL_ttf.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>

#include "platform/font_faces.h"
#include "platform/kit_sys.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"

namespace {

// The registry holds 32 faces in all; a file with more faces than free slots registers only those
// that fit.
constexpr int max_faces = 32;
constexpr int max_names_per_face = 8;
constexpr int max_faces_per_file = 16;
// Point size used only to open a file to count and name its faces.
constexpr int probe_size = 16;

// Tried in order when no registered face answers (Debian's fonts-dejavu-core
// and fonts-ipafont-gothic); Japanese text goes to a font that has kana.
const char* const system_fonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
};
// Tried before the general list when the text is Japanese.
const char* const system_japanese_fonts[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// One slot per face; every face of a collection file gets its own slot with the same path, and
// registering or removing that path counts all of them up or down together.
struct FontFace {
    bool used;
    char path[font_path_capacity];
    int index;                   // face within a collection file
    int references;              // registering the same file again counts up
    unsigned serial;             // registration order: the newest face is the fallback
    int name_count;
    char names[max_names_per_face][font_name_capacity];
};

FontFace faces[max_faces];
// Starts at 1 so every registered face has a serial above that of an empty slot.
unsigned next_serial = 1;

bool is_readable(const char* path) { return path && *path && access(path, R_OK) == 0; }

bool face_has_name(const FontFace& f, const char* name)
{
    for (int i = 0; i < f.name_count; ++i) {
        if (strcasecmp(f.names[i], name) == 0) return true;
    }
    return false;
}

// All names are searched before any path, so a name match wins over a path match; between faces
// sharing a name, the lowest slot wins, not the newest.
const FontFace* face_named(const char* name)
{
    for (const FontFace& f : faces) {
        if (f.used && face_has_name(f, name)) return &f;
    }
    for (const FontFace& f : faces) {
        if (f.used && std::strcmp(f.path, name) == 0) return &f;
    }
    return nullptr;
}

const FontFace* newest_face()
{
    const FontFace* newest = nullptr;
    for (const FontFace& f : faces) {
        if (f.used && (!newest || f.serial > newest->serial)) newest = &f;
    }
    return newest;
}

const char* system_font(bool japanese)
{
    if (japanese) {
        for (const char* path : system_japanese_fonts) {
            if (is_readable(path)) return path;
        }
    }
    for (const char* path : system_fonts) {
        if (is_readable(path)) return path;
    }
    return nullptr;
}

}  // namespace

bool font_face_known(const char* name) { return name && (face_named(name) || is_readable(name)); }

bool font_resolve_face(const char* chosen, bool japanese, const char** path, int* index)
{
    // A null name is taken as "", which skips both the name lookup and the readable-file test and
    // falls to the newest face, then a system font.
    if (!chosen) chosen = "";
    const FontFace* face = chosen[0] ? face_named(chosen) : nullptr;
    // An unregistered but readable file is drawn with directly, as face 0.
    if (!face && is_readable(chosen)) {
        *path = chosen;
        *index = 0;
        return true;
    }
    if (!face) face = newest_face();
    if (face) {
        *path = face->path;
        *index = face->index;
        return true;
    }
    *path = system_font(japanese);
    *index = 0;
    // False only when no face is registered and no system font file is readable.
    return *path != nullptr;
}

const char* font_system_path(bool japanese) { return system_font(japanese); }

int sys_add_font_resource(const char* path)
{
    // Returns how many faces were registered, 0 on failure.
    if (!path || !*path || std::strlen(path) >= font_path_capacity || !font_ttf_ready()) return 0;
    int known = 0;
    // A path already registered is not reopened: each of its faces is counted up and their number
    // is returned.
    for (FontFace& f : faces) {
        if (f.used && std::strcmp(f.path, path) == 0) {
            ++f.references;
            ++known;
        }
    }
    if (known > 0) return known;

    TTF_Font* probe = TTF_OpenFont(path, probe_size);
    if (!probe) {
        // a path ending in a folder: the language list named no font file
        size_t length = std::strlen(path);
        // length is at least 1, as an empty path returned above.
        const char* why = path[length - 1] == '/'  ? "no font file is named"
                          : file_get_size(path) < 0 ? "the file is missing"
                                                    : "it is no font that can be read";
        report_load_failure("font", path, why);
        return 0;
    }
    long count = TTF_FontFaces(probe);
    TTF_CloseFont(probe);
    // A file reporting 0 or fewer faces adds nothing and returns 0, with no report.
    if (count > max_faces_per_file) count = max_faces_per_file;

    int added = 0;
    for (int index = 0; index < count; ++index) {
        FontFace* slot = nullptr;
        for (FontFace& f : faces) {
            if (!f.used) {
                slot = &f;
                break;
            }
        }
        // With the registry full, the faces added so far stay registered.
        if (!slot) break;
        TTF_Font* font = TTF_OpenFontIndex(path, probe_size, index);
        // A face that fails to open is skipped and its slot stays free for the next index.
        if (!font) continue;
        *slot = {};
        // The names from the font's own name table come first; the SDL_ttf family name is added
        // only if there is room and no name matches it without regard to case.
        slot->name_count = font_read_family_names(path, index, slot->names, max_names_per_face);
        const char* family = TTF_FontFaceFamilyName(font);
        if (family && slot->name_count < max_names_per_face && std::strlen(family) < font_name_capacity &&
            !face_has_name(*slot, family)) {
            std::strcpy(slot->names[slot->name_count++], family);
        }
        TTF_CloseFont(font);
        slot->used = true;
        font_copy_path(slot->path, path);
        slot->index = index;
        slot->references = 1;
        slot->serial = next_serial++;
        ++added;
    }
    return added;
}

// Returns 1 if the path was registered at all, even if its faces stay in use.
int sys_remove_font_resource(const char* path)
{
    if (!path) return 0;
    bool found = false, freed = false;
    for (FontFace& f : faces) {
        if (!f.used || std::strcmp(f.path, path) != 0) continue;
        found = true;
        if (--f.references == 0) {
            f = {};
            freed = true;
        }
    }
    // Fonts opened from the file are closed only when a face's count reaches 0, so a file
    // registered twice still draws after one removal.
    if (freed) font_forget_cached(path);
    return found ? 1 : 0;
}
