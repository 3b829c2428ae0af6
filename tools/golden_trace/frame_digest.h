#pragma once

#include <cstdint>
#include <string>

// One frame's fingerprint: the generator's state as it is, the score as it
// is, and every other group of world fields folded to 32 bits. Each field is
// hashed on its own (doubles by their bit pattern), never a record's bytes,
// so padding and fields that no one set never reach the digest.
enum DigestGroup : int {
    group_rand = 0,
    group_stage,        // stage id, frame counter, clear and fade words, boss and tutorial words,
                        // the staff roll's words and the ending seen, message window, music slot
                        // and fade, stage events
    group_player,       // the robot in play, the party and the pilot's face
    group_score,
    group_camera,       // scroll, view anchor, parallax, shake
    group_enemies,
    group_parts,
    group_bullets,
    group_projectiles,
    group_effects,
    group_aux,          // items and robot-change carriers
    group_shots,        // the player's shots
    group_terrain,      // the tile grids inside the map: breakable tiles, respawn timers and delays
    digest_group_count,
};

extern const char* const digest_group_names[digest_group_count];

struct FrameDigest {
    uint32_t value[digest_group_count];
    int live[digest_group_count];     // records in use, for the pool groups; -1 for the others
};

FrameDigest digest_world();

// "rand stage player ..." and one frame's columns in the same order; a pool
// column reads live:digest.
std::string digest_header();
std::string format_digest(int frame, const FrameDigest& digest);
