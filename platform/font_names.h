// Family names stored in a TrueType/OpenType file, for choosing a face by
// name as Windows does (it matches every localised family name, so a
// Japanese face name chooses a Japanese font). Used by fonts.cpp only.
#pragma once

constexpr int font_name_capacity = 64;   // the game's face names are at most 63 bytes

// The distinct family names (name ids 1 and 16, any language) of face
// face_index of the file or collection, as UTF-8, at most max_names.
// Returns how many were written; 0 when the file is not a font or has none.
int font_read_family_names(const char* path, int face_index, char (*names)[font_name_capacity], int max_names);
