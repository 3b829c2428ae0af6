// The key string every archive is scrambled with. The game sets no key of
// its own, so the packer and the reader must agree on this one value; both
// include this header and nothing else spells it.
#pragma once

inline constexpr char default_archive_key_string[] = "MGROVEKY";
