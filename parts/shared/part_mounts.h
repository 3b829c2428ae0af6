#pragma once

struct EnemyPart;

// The two mounts by which a gun or weapon part rides its owner each frame,
// shared by the standard guns, the area parts and the bosses' weapons.

// Placed on the owner (or its parent part), drawn back by its recoil along
// the base angle, aim kept on the owner's side (as the owner faces, whatever
// the part's own facing, which is left as it is).
void mount_part(EnemyPart& part, bool on_parent);
// The gun mount: the owner's facing, then mount_part.
void mount_area_gun(EnemyPart& gun, bool on_parent);
// The bobbing mount: the owner's facing, place_bobbing_part, then the aim
// kept on the owner's side. Unlike the gun mount, the part rides the owner's
// step.
void mount_bobbing_part(EnemyPart& part, bool on_parent, double radius);
// Placed on the owner (or its parent part), then the bob about the owner's
// body angle with the given radius, which also draws the part back by its
// recoil; its facing and aim are left as they are (the bob's side follows
// the part's own facing).
void place_bobbing_part(EnemyPart& part, bool on_parent, double radius);
