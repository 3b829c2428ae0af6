// What the text service's files share: registered faces, the files they
// come from and the fonts opened from them. Used by fonts.cpp,
// font_faces.cpp and font_names.cpp only.
#pragma once

#include <cstring>

constexpr int font_name_capacity = 64;   // the game's face names are at most 63 bytes
constexpr int font_path_capacity = 260;

inline bool font_copy_path(char* out, const char* path)
{
    size_t n = std::strlen(path);
    if (n >= font_path_capacity) return false;
    std::memcpy(out, path, n + 1);
    return true;
}

// The distinct family names (name ids 1 and 16, any language) of face
// face_index of a TrueType/OpenType file or collection, as UTF-8, at most
// max_names. Windows chooses a face by any of them, so a Japanese face name
// chooses a Japanese font. Returns how many were written; 0 when the file is
// not a font or has none.
int font_read_family_names(const char* path, int face_index, char (*names)[font_name_capacity], int max_names);

// A registered face's name or file path, or any readable file.
bool font_face_known(const char* name);
// The file and face index to draw with for the chosen name ("" = none): the
// face by any of its names or its path; a readable file of that path; the
// newest registered face (a name the file does not carry); a system font,
// one with kana for Japanese text. false when there is no font at all.
bool font_resolve_face(const char* chosen, bool japanese, const char** path, int* index);
const char* font_system_path(bool japanese);   // nullptr when none is installed

bool font_ttf_ready();                        // SDL_ttf started, on first use
void font_forget_cached(const char* path);    // close the fonts opened from a file being removed
