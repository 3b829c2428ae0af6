// What the archive layer's file and search operations share.
#pragma once

#include <string>

#include "archive/archive_reader.h"

void archive_layer_lock();
void archive_layer_unlock();
// The archive that stands in for a folder on the path, with one more
// reference, and the path inside it in the archive's code page; -1 when no
// archive along the path opens. Call with the lock held.
int find_archive_for_path(const char* path, std::string* inner_path);
ArchiveState* archive_state_at(int index);
void release_archive(int index);   // lock held
// Sets the folder archives are looked for in, and closes unused archives.
void start_archive_routing(const char* root);
void end_archive_routing();
