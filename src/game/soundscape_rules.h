#pragma once
// The level check's rules for the floor soundscape: a noise that is not on its floor's list plays at the
// volume the scene gave it wherever the player is, and a floor whose two records differ sounds different
// from the stairs below and above.
namespace qh {

class LevelCheck;

void CheckFloorSoundscape(LevelCheck& check);

}  // namespace qh
